#pragma once
// A stand-in for the window system, for the window toolkit's tests without any
// display: it records what the forms ask of it and answers with fixed values.
//
//   RecordingPlatform platform;            // installed while it lives
//   TForm& form = ...;                      // its window is a RecordingWindow
//   platform.WindowOf(form).moves           // where the form moved its window
//   Render(form)                            // the window's pixels, text left out
//
// Text: every character is half the em size wide; the ascent is four fifths of
// the em, the descent one fifth (-10: 5 pixels a character, lines 10 high). A
// positive (cell) height is taken as the em.
// Error boxes return at once, recorded with their owner; `whileBoxIsUp` runs
// inside each, as a person would look at the program while the box is up. The
// system move is refused unless `systemMove` is set; a window is cut to its
// shape unless its `shapes` is cleared, and at a `ratio` above 1 also finer
// than a window pixel unless its `fineShapes` is cleared (a shape set in window
// pixels clears the fine one). Run returns the exit code that Quit was
// given (-1 without Quit).

#include "widgets/Canvas.h"
#include "widgets/Form.h"
#include "widgets/Platform.h"
#include "widgets/PlatformWindow.h"

#include <functional>
#include <string>
#include <vector>

namespace zimbalo::test {

class RecordingWindow final : public PlatformWindow {
public:
    explicit RecordingWindow(WindowEvents& to) : events(to) {}

    void SetTitle(const std::string& text) override { title = text; }
    void SetFrameless(bool value) override { frameless = value; }
    void SetClientSize(Size value) override { size = value; }
    Size ClientSize() const override { return size; }
    bool SetShape(std::span<const Rect> parts) override;
    void ShowAt(Point value) override;
    void Show() override { visible = true; }
    bool IsVisible() const override { return visible; }
    Point Position() const override { return position; }
    void MoveTo(Point value) override;
    void Minimize() override { ++minimised; }
    void Close() override;
    void Invalidate(const Rect& area) override { invalidated.push_back(area); }
    void SetPointer(PointerShape to) override { pointer = to; }
    bool BeginSystemMove(TMouseButton button) override;
    int DragDistance() const override { return dragDistance; }
    bool SetScreenShape(std::span<const Rect> parts, DisplayScale scale) override;
    double DevicePixelRatio() const override { return ratio; }
    void ShowCentred() override;

    // Whether (x, y) lies in the last shape set (everywhere without one).
    bool InShape(Point point) const;

    WindowEvents& events;
    std::string title;
    bool frameless = false;
    Size size;
    std::vector<Rect> shape;
    int shapesSet = 0;
    bool visible = false;
    Point position{-1, -1};
    std::vector<Point> shownAt;
    std::vector<Point> moves;
    int minimised = 0;
    int closed = 0;
    std::vector<Rect> invalidated;
    PointerShape pointer = PointerShape::Arrow;
    std::vector<TMouseButton> systemMoves;
    bool systemMove = false;     // whether the window system moves windows
    int dragDistance = 4;        // the desktop's drag distance
    bool shapes = true;          // whether the window system cuts windows to a shape
    double ratio = 1.0;          // screen pixels per window pixel
    bool fineShapes = true;      // whether it cuts finer than a window pixel
    std::vector<Rect> fineShape; // the last fine shape set (screen pixels), and its scale
    DisplayScale fineScale;
    int centred = 0; // how often it was shown centred
};

// Advances of half the em, as the header says; counts the questions.
class FixedTextEngine final : public TextEngine {
public:
    static int Em(const FontSpec& font) { return font.height < 0 ? -font.height : font.height; }
    FontMetrics Metrics(const FontSpec& font) const override
    {
        ++asked;
        return {Em(font) * 4 / 5, Em(font) / 5};
    }
    int Width(const FontSpec& font, std::string_view text) const override
    {
        ++asked;
        return static_cast<int>(text.size()) * Em(font) / 2;
    }

    mutable int asked = 0;
};

struct ErrorBox {
    PlatformWindow* owner = nullptr;
    std::string caption;
    std::string text;
    bool startup = false; // the box for a failure before any window is up
};

class RecordingPlatform final : public Platform {
public:
    RecordingPlatform() { InstallPlatform(this); }
    ~RecordingPlatform() override { InstallPlatform(nullptr); }
    RecordingPlatform(const RecordingPlatform&) = delete;
    RecordingPlatform& operator=(const RecordingPlatform&) = delete;

    std::unique_ptr<PlatformWindow> CreateWindow(WindowEvents& events) override;
    const TextEngine& Text() const override { return text; }
    ScreenGeometry Screen() const override { return screen; }
    Rgb Colour(SystemColour colour) const override
    {
        return colour == SystemColour::Highlight3D ? highlight : shadow;
    }
    PlatformWindow* ActiveWindow() const override { return active; }
    void ShowErrorBox(PlatformWindow* owner, const std::string& caption,
                      const std::string& message) override;
    void ShowStartupErrorBox(const std::string& caption, const std::string& message) override;
    int Run() override { return exitCode; }
    void Quit(int code) override { exitCode = code; }
    void OpenWebAddress(const std::string& address) override { opened.push_back(address); }
    CodeLocation Locate(const void* code) const override;

    // The recording window of `form`.
    static RecordingWindow& WindowOf(TForm& form)
    {
        return dynamic_cast<RecordingWindow&>(form.Window());
    }

    FixedTextEngine text;
    ScreenGeometry screen{{0, 0, 1024, 768}, {0, 0}};
    Rgb highlight = MakeRgb(255, 255, 255);
    Rgb shadow = MakeRgb(160, 160, 160);
    PlatformWindow* active = nullptr; // the last window made, unless a test says otherwise
    std::vector<ErrorBox> boxes;
    std::function<void()> whileBoxIsUp;
    int exitCode = -1;
    std::vector<std::string> opened;
};

// The form's window as it would be shown: every control painted into a picture of
// the window's size (PictureCanvas: no text).
Picture Render(TForm& form);

// Mouse input as the back end hands it over: the screen point is the client point
// moved by the window's position; `held` is the buttons down after the event.
MouseInput Input(TForm& form, Point point, TMouseButton button = TMouseButton::mbLeft,
                 TShiftState held = 0);

// A person's actions through the form's WindowEvents.
void MoveTo(TForm& form, Point point, TShiftState held = 0);
void Press(TForm& form, Point point, TMouseButton button = TMouseButton::mbLeft);
void Release(TForm& form, Point point, TMouseButton button = TMouseButton::mbLeft);
void Click(TForm& form, Point point, TMouseButton button = TMouseButton::mbLeft);
// Press, release, then the second press as a double click and its release.
void DoubleClick(TForm& form, Point point);

} // namespace zimbalo::test
