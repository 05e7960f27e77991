#pragma once
// The widget tests' form (tests/widgets/TestForm.h) on the Qt back end, shown on
// Qt's offscreen platform and driven through its QWindow as a person would
// (QTest with the window: Qt's own routing and implicit grab take part).

#include "TestForm.h"

#include "platform/qt/QtWindow.h"

#include <QPoint>

namespace zimbalo::test {

inline QPoint Q(Point point)
{
    return {point.x, point.y};
}
inline QRect Q(const Rect& rect)
{
    return {rect.left, rect.top, rect.width, rect.height};
}

// Makes the form (the Qt back end is installed by main), shows it and waits
// until it is exposed, with the pointer resting on the background.
TTestForm* MakeShownTestForm(TComponent* owner);

void Press(TForm& form, QPoint point, Qt::MouseButton button = Qt::LeftButton);
void Release(TForm& form, QPoint point, Qt::MouseButton button = Qt::LeftButton);
void MoveTo(TForm& form, QPoint point);
void Click(TForm& form, QPoint point, Qt::MouseButton button = Qt::LeftButton);
void DoubleClick(TForm& form, QPoint point);

} // namespace zimbalo::test
