#pragma once
// A small form for the control tests, read from a text definition like the
// program's window: a 100 x 80 background picture `Back` with a key-coloured strip
// at x >= 90 (outside the shape), a speed button `Key` at (10, 10) 20 x 20, a
// picture button `Pic` at (50, 10) 20 x 20 whose top-left pixel is key-coloured,
// and a label `Text` at (10, 50) 80 x 20. Every handler writes a line to Log();
// FailIn names a handler that raises after logging.

#include "widgets/Form.h"
#include "widgets/Image.h"
#include "widgets/Label.h"
#include "widgets/SpeedButton.h"

#include <QColor>
#include <QPoint>

#include <string>
#include <vector>

namespace zimbalo::test {

inline const QColor KeyColour(221, 48, 134);
inline const QColor BackColour(40, 60, 200);

class TTestForm : public TForm {
public:
    ZIMBALO_CLASS_NAME(TTestForm)

    explicit TTestForm(TComponent* owner);

    TImage* Back = nullptr;
    TSpeedButton* Key = nullptr;
    TImage* Pic = nullptr;
    TLabel* Text = nullptr;

    std::vector<std::string> Log;
    std::string FailIn;

private:
    void Record(const std::string& line);
};

// Registers the control classes and makes the form, shown and exposed.
TTestForm* MakeShownTestForm(TComponent* owner);

// Window-level input, as a person gives it (QTest with the form's QWindow).
void Press(TForm& form, QPoint point, Qt::MouseButton button = Qt::LeftButton);
void Release(TForm& form, QPoint point, Qt::MouseButton button = Qt::LeftButton);
void MoveTo(TForm& form, QPoint point);
void Click(TForm& form, QPoint point, Qt::MouseButton button = Qt::LeftButton);
void DoubleClick(TForm& form, QPoint point);

// A 32-bit bitmap file of `image`, as the store hands it out.
std::vector<std::uint8_t> BitmapFile(const QImage& image);

} // namespace zimbalo::test
