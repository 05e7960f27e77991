#pragma once
// A small form for the control tests, read from a text definition like the
// program's window: a 100 x 80 background picture `Back` with a key-coloured strip
// at x >= 90 (outside the shape), a speed button `Key` at (10, 10) 20 x 20, a
// picture button `Pic` at (50, 10) 20 x 20 whose top-left pixel is key-coloured,
// and a label `Text` at (10, 50) 80 x 20. Every handler writes a line to Log();
// FailIn names a handler that raises after logging. It needs no window system of
// its own: the tests make it on a recording platform and on Qt's.

#include "widgets/Form.h"
#include "widgets/Image.h"
#include "widgets/Label.h"
#include "widgets/SpeedButton.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zimbalo::test {

inline constexpr Rgb KeyColour = MakeRgb(221, 48, 134);
inline constexpr Rgb BackColour = MakeRgb(40, 60, 200);
inline constexpr Rgb PicColour = MakeRgb(20, 160, 40);

// Places of the test form worth pointing at.
inline constexpr Point OnBackground{40, 40};
inline constexpr Point OnKey{20, 20};
inline constexpr Point OnPic{60, 20};
inline constexpr Point PicKeyCorner{50, 10}; // key-coloured pixel inside Pic's rectangle
inline constexpr Point InHole{95, 40};       // key-coloured strip of the background
inline constexpr Point OnText{20, 60};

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

// Registers the control classes and makes the form (on the installed platform).
TTestForm* MakeTestForm(TComponent* owner);

// Shows `picture` in `image` through a bitmap file, as the store hands it out.
void Load(TImage& image, const Picture& picture);

} // namespace zimbalo::test
