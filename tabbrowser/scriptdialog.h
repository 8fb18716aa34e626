#pragma once

#include <QFrame>
#include <QPointer>

class FrameBorder;
class PageRequest;
class PermissionRequest;
class QCheckBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class ScriptDialogRequest;

// What a page asks of its user, drawn over that page only, near the top of its page
// container, in the menus' colours: the page's origin, its message or what it wants to
// use, the prompt's text box, and the buttons ("确定"/"取消"; "离开此页"/"留在此页" for the
// question before a page is left; "允许"/"拒绝" for a permission). Esc is Cancel, and
// for a script dialog Enter is OK; a permission is given by its button only, and its
// question takes the keyboard only from its own page. The dialog answers its request
// and goes; a dialog whose page stops being shown (another tab selected, the window
// closed) dismisses it, and a request that goes unanswered takes its dialog with it.
class ScriptDialog final : public QFrame
{
    Q_OBJECT

public:
    // `offerSilence` adds the choice "禁止此网页再显示对话框".
    ScriptDialog(ScriptDialogRequest &request, bool offerSilence, QWidget *page);
    ScriptDialog(PermissionRequest &request, QWidget *page);

    void open();

Q_SIGNALS:
    // The user answered with "禁止此网页再显示对话框" chosen.
    void silenceChosen();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    enum class Manner
    {
        Dialog,
        Permission,
    };

    ScriptDialog(PageRequest &request, const QString &heading, const QString &message,
                 QWidget *page);
    // Adds `part` between the message and the buttons.
    void addPart(QWidget *part, Qt::Alignment alignment = {});
    void addButton(const QString &text, const char *name, bool accepts);
    void answer(bool accepted);
    void keepInPlace();

    QPointer<PageRequest> m_request;
    Manner m_manner = Manner::Permission;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_textBox = nullptr;
    FrameBorder *m_textBorder = nullptr;
    QLineEdit *m_text = nullptr;
    QCheckBox *m_silence = nullptr;
    QWidget *m_buttons;
};
