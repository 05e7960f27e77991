#include "QtTestForm.h"

#include <gtest/gtest.h>

#include <QTest>

namespace zimbalo::test {

TTestForm* MakeShownTestForm(TComponent* owner)
{
    TTestForm* form = MakeTestForm(owner);
    form->Show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&QtWindow::Of(*form)));
    // Qt drops a move to where the pointer already is, and QTest remembers the
    // last test's pointer: start each test from the same spot, over the background.
    MoveTo(*form, QPoint(2, 75));
    MoveTo(*form, QPoint(3, 75));
    return form;
}

void Press(TForm& form, QPoint point, Qt::MouseButton button)
{
    QTest::mousePress(QtWindow::Of(form).windowHandle(), button, {}, point);
}

void Release(TForm& form, QPoint point, Qt::MouseButton button)
{
    QTest::mouseRelease(QtWindow::Of(form).windowHandle(), button, {}, point);
}

void MoveTo(TForm& form, QPoint point)
{
    QTest::mouseMove(QtWindow::Of(form).windowHandle(), point);
}

void Click(TForm& form, QPoint point, Qt::MouseButton button)
{
    MoveTo(form, point);
    Press(form, point, button);
    Release(form, point, button);
}

void DoubleClick(TForm& form, QPoint point)
{
    MoveTo(form, point);
    QTest::mouseDClick(QtWindow::Of(form).windowHandle(), Qt::LeftButton, {}, point);
}

} // namespace zimbalo::test
