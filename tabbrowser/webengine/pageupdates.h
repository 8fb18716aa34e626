#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

// The updates a page may send far more often than anyone can see them: its title, its
// loading progress and its address. Each kind keeps only its latest value, and what is
// pending is raised at most once a frame (16 ms); while the page goes on updating, the
// pace halves each time down to four a second, and a quiet frame restores it. A page
// changing its title a thousand times a second so costs the window a few repaints a
// second and leaves no backlog of events.
//
// The browser calls flush() before it raises any other event, and before its state
// (busy or not, the page shown) changes: a host then sees the events in the order the
// page caused them, each carrying what the page last said.
class PageUpdates final : public QObject
{
    Q_OBJECT

public:
    explicit PageUpdates(QObject *parent = nullptr);

    void setTitle(const QString &text);
    void setProgress(qint32 progress, qint32 progressMax);
    // `withinPage`: the shown page moved to `url` without loading a new one.
    void setAddress(const QString &url, bool withinPage);

    // Raises what is pending now, in the order of the updates' last changes.
    void flush();

Q_SIGNALS:
    void TitleChange(const QString &text);
    void ProgressChange(qint32 progress, qint32 progressMax);
    void NavigateComplete2(const QString &url);
    // Follows NavigateComplete2 for an address the page moved to within itself.
    void NavigateWithinPage(const QString &url);

private:
    enum class Kind
    {
        Title,
        Progress,
        Address,
    };
    struct Update
    {
        Kind kind;
        QString text;
        qint32 progress = 0;
        qint32 progressMax = 0;
        bool withinPage = false;
    };

    void post(Update update);
    void onFrame();
    void raise(const Update &update);

    // At most one of each kind.
    QList<Update> m_pending;
    // Paces the updates: a frame at first, slower while the page keeps updating.
    QTimer m_frame;
};
