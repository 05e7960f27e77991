#pragma once
// Reading and answering a modal message box in an offscreen test: call Expect()
// before the code that opens the box; when the box is up, its caption, text and
// icon are recorded and its OK button is clicked.
//
//   ModalBox box;
//   box.Expect();
//   QTest::mouseClick(...);          // a handler fails, the box comes up and is answered
//   EXPECT_EQ(box.Text(), "...");

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <string>

namespace zimbalo::test {

class ModalBox {
public:
    void Expect()
    {
        seen_ = false;
        QTimer::singleShot(0, [this] { Answer(); });
    }

    bool Seen() const { return seen_; }
    const std::string& Caption() const { return caption_; }
    const std::string& Text() const { return text_; }
    QMessageBox::Icon Icon() const { return icon_; }
    int ButtonCount() const { return buttonCount_; }
    const QWidget* Parent() const { return parent_; }

private:
    void Answer()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            QTimer::singleShot(10, [this] { Answer(); });   // not up yet
            return;
        }
        seen_ = true;
        caption_ = box->windowTitle().toStdString();
        text_ = box->text().toStdString();
        icon_ = box->icon();
        buttonCount_ = static_cast<int>(box->buttons().size());
        parent_ = box->parentWidget();
        box->button(QMessageBox::Ok)->click();
    }

    bool seen_ = false;
    std::string caption_;
    std::string text_;
    QMessageBox::Icon icon_ = QMessageBox::NoIcon;
    int buttonCount_ = 0;
    const QWidget* parent_ = nullptr;
};

} // namespace zimbalo::test
