/*
 * Makes the form the control tests work on. The constructor publishes the handlers by name, reads
 * the text definition that refers to them, looks up the controls it made, and then gives the two
 * images their pictures. Handlers report through Record(), which adds to Log and can raise on
 * request. MakeTestForm() registers the control classes before any of this starts.
 */
#include "TestForm.h"

#include "BitmapFile.h"

#include "base/Exception.h"
#include "textform/TextForm.h"
#include "toolkit/Stream.h"
#include "widgets/Register.h"

namespace zimbalo::test {

namespace {

// The names after the On... properties must match those published in the constructor, and the
// object names those it looks up. 8794333 is KeyColour with red in the lowest byte: 221 + 48 * 256
// + 134 * 65536.
const char* const Definition = R"(object TestForm: TTestForm
  BorderStyle = bsNone
  Caption = 'Test'
  AutoSize = True
  Color = 8794333
  TransparentColor = True
  TransparentColorValue = 8794333
  OnKeyPress = FormKeyPress
  object Back: TImage
    Left = 0
    Top = 0
    Width = 100
    Height = 80
    AutoSize = True
    OnMouseDown = BackMouseDown
  end
  object Key: TSpeedButton
    Left = 10
    Top = 10
    Width = 20
    Height = 20
    Hint = '7'
    Flat = True
    OnClick = KeyClick
  end
  object Pic: TImage
    Left = 50
    Top = 10
    Width = 20
    Height = 20
    AutoSize = True
    OnClick = PicClick
    OnMouseEnter = PicEnter
    OnMouseLeave = PicLeave
  end
  object Text: TLabel
    Left = 10
    Top = 50
    Width = 80
    Height = 20
    AutoSize = False
    Caption = 'x'
    Transparent = True
    OnMouseDown = TextMouseDown
  end
end
)";

} // namespace

void Load(TImage& image, const Picture& picture)
{
    const std::vector<std::uint8_t> file = BitmapFileOf(picture);
    TMemoryStream stream(file);
    image.LoadBitmapFromStream(stream);
}

TTestForm::TTestForm(TComponent* owner) : TForm(owner)
{
    const auto notify = [this](const std::string& name) {
        // The name is captured by value, because the handler is called long after this parameter
        // is gone.
        PublishMethod(name, TNotifyEvent::Handler([this, name](TObject*) { Record(name); }));
    };
    for (const char* name : {"KeyClick", "PicClick", "PicEnter", "PicLeave"}) {
        notify(name);
    }
    for (const char* name : {"BackMouseDown", "TextMouseDown"}) {
        const std::string handler = name;
        PublishMethod(handler,
                      TMouseEvent::Handler([this, handler](TObject*, TMouseButton button,
                                                           TShiftState shift, int x, int y) {
                          // A right double click at 5,6 gives "BackMouseDown right double 5,6";
                          // left and middle presses are logged alike, without a button name.
                          Record(handler + (button == TMouseButton::mbRight ? " right" : "") +
                                 ((shift & ssDouble) != 0 ? " double" : "") + " " +
                                 std::to_string(x) + "," + std::to_string(y));
                      }));
    }
    PublishMethod("FormKeyPress", TKeyPressEvent::Handler([this](TObject*, char& key) {
                      Record(std::string("FormKeyPress ") + key);
                  }));
    const std::vector<std::uint8_t> binary = TextToBinary(Definition);
    ReadDefinition(binary);
    // The cast gives null when the component is missing or of another class; Back and Pic are
    // dereferenced below.
    Back = dynamic_cast<TImage*>(FindComponent("Back"));
    Key = dynamic_cast<TSpeedButton*>(FindComponent("Key"));
    Pic = dynamic_cast<TImage*>(FindComponent("Pic"));
    Text = dynamic_cast<TLabel*>(FindComponent("Text"));

    Picture back = Picture::Filled({100, 80}, BackColour);
    for (int y = 0; y < 80; ++y) {
        // Columns 90 to 99 become the key-coloured strip that InHole points into.
        for (int x = 90; x < 100; ++x) {
            back.SetPixel({x, y}, KeyColour);
        }
    }
    Load(*Back, back);
    Picture pic = Picture::Filled({20, 20}, PicColour);
    // At (50, 10) on the form, which is PicKeyCorner.
    pic.SetPixel({0, 0}, KeyColour);
    Load(*Pic, pic);
    UpdateShape();
}

void TTestForm::Record(const std::string& line)
{
    Log.push_back(line);
    // FailIn is matched as a prefix, so "TextMouseDown" also matches "TextMouseDown 10,5". An
    // empty one would match every line, hence the first test.
    if (!FailIn.empty() && line.rfind(FailIn, 0) == 0) {
        throw Exception("Failed in " + FailIn);
    }
}

TTestForm* MakeTestForm(TComponent* owner)
{
    RegisterWidgetClasses();
    return new TTestForm(owner);
}

} // namespace zimbalo::test
