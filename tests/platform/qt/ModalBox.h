#pragma once
// Reading and answering a modal message box in an offscreen test: call Expect()
// before the code that opens the box; when the box is up, its caption, text,
// icon and buttons are recorded and its OK button is clicked.
//
//   ModalBox box;
//   box.Expect();
//   QTest::mouseClick(...);          // a handler fails, the box comes up and is answered
//   EXPECT_EQ(box.Text(), "...");
//
// It looks for the box with a timer of its own, every 10 ms, which stops once the
// box has been answered or when no box came within the deadline, and with the
// helper at the latest: nothing of it runs after the helper is gone.

#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <string>

namespace zimbalo::test {

class ModalBox {
public:
    ModalBox()
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
    }

    // Looks for a box from the next turn of the event loop on, for `seconds`.
    void Expect(int seconds = 10)
    {
        seen_ = false;
        deadline_.setRemainingTime(seconds * 1000);
        timer_.start(0);
    }

    bool Seen() const { return seen_; }
    const std::string& Caption() const { return caption_; }
    const std::string& Text() const { return text_; }
    QMessageBox::Icon Icon() const { return icon_; }
    int ButtonCount() const { return buttonCount_; }
    // Whether the OK button carries an icon of its own (the platform's boxes do not).
    bool OkHasIcon() const { return okHasIcon_; }
    const QWidget* Parent() const { return parent_; }

private:
    void Answer()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            if (deadline_.hasExpired()) {
                timer_.stop();
            } else {
                timer_.setInterval(10); // not up yet
            }
            return;
        }
        timer_.stop();
        seen_ = true;
        caption_ = box->windowTitle().toStdString();
        text_ = box->text().toStdString();
        icon_ = box->icon();
        buttonCount_ = static_cast<int>(box->buttons().size());
        parent_ = box->parentWidget();
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        okHasIcon_ = !ok->icon().isNull();
        ok->click();
    }

    QTimer timer_;
    QDeadlineTimer deadline_;
    bool seen_ = false;
    std::string caption_;
    std::string text_;
    QMessageBox::Icon icon_ = QMessageBox::NoIcon;
    int buttonCount_ = 0;
    bool okHasIcon_ = false;
    const QWidget* parent_ = nullptr;
};

} // namespace zimbalo::test
