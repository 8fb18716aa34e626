#pragma once

#include <QFrame>

// The bar over a tab's page that says the page does not respond, with the user's two
// answers: "等待" goes on waiting, "结束网页" ends the page. Either hides the bar; so does
// the page answering again (dismiss).
class HangBar final : public QFrame
{
    Q_OBJECT

public:
    // `page` is the tab's page container; the bar keeps to its top as it resizes.
    explicit HangBar(QWidget *page);

    void open();
    void dismiss();

Q_SIGNALS:
    void waitChosen();
    void endChosen();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void keepToTop();
};
