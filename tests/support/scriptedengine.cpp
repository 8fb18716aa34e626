/*
 * Records each call made on a scripted engine into public lists that a test reads afterwards, and
 * answers callbacks at once from public fields that the test set beforehand. The factory creates
 * these engines and keeps a raw pointer to each one after handing ownership to the caller.
 */
#include "scriptedengine.h"

#include <QMetaEnum>

ScriptedEngine::ScriptedEngine(QWidget *container)
    : m_widget(new QWidget(container))
{
    m_widget->setFocusPolicy(Qt::StrongFocus);
}

void ScriptedEngine::Navigate(const QString &url)
{
    navigations.append(url);
    calls.append(QStringLiteral("Navigate ") + url);
}

void ScriptedEngine::GoHome()
{
    calls.append(QStringLiteral("GoHome"));
}

void ScriptedEngine::ExecWB(PageCommand command)
{
    // The command is recorded by its enumerator name from the meta-object system, so PageCommand
    // has to be a registered Qt enum.
    calls.append(QStringLiteral("ExecWB ") +
                 QLatin1String(QMetaEnum::fromType<PageCommand>().valueToKey(int(command))));
}

void ScriptedEngine::FindText(const QString &text, FindOptions options, FindCallback done)
{
    calls.append(QStringLiteral("FindText ") + text);
    lastFindOptions = options;
    if (done)
        done(findResult);
}

void ScriptedEngine::BodyMarkup(MarkupCallback done)
{
    calls.append(QStringLiteral("BodyMarkup"));
    done(bodyMarkup);
}

void ScriptedEngine::RequestClose(CloseCallback answered)
{
    // Counted whether the answer is given now or held; a held callback replaces any earlier one
    // that was not yet answered.
    ++closeRequests;
    if (holdsClose)
        heldClose = std::move(answered);
    else
        answered(mayClose);
}

std::unique_ptr<BrowserEngine> ScriptedEngineFactory::create(QWidget *container)
{
    auto engine = std::make_unique<ScriptedEngine>(container);
    // This pointer stays valid only as long as the owner of the returned engine keeps it alive.
    engines.push_back(engine.get());
    return engine;
}
