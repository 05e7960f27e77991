#include "WindowFixture.h"

#include "KalkulatorKod/BrenvikDefinition.h"
#include "platform/qt/QtCanvas.h"
#include "toolkit/TextForm.h"

#include <QTest>

namespace zimbalo::test {

QPoint Centre(const TControl* control)
{
    const Point centre = control->BoundsRect().Centre();
    return {centre.x, centre.y};
}

QImage Shown(const Picture& picture)
{
    return QtImage(picture);
}

void WindowTest::SetUp()
{
    application.SetTitle("Zimbalo");
    RegisterBrenvikClasses();
}

void WindowTest::TearDown()
{
    Brenvik = nullptr;
}

void WindowTest::Start(std::span<const std::uint8_t> definition)
{
    application.CreateForm(Brenvik, definition);
    window = Brenvik;
    window->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Widget()));
    // Qt drops a move to where the pointer already is; begin from a fixed spot.
    QTest::mouseMove(Handle(), QPoint(137, 301));
    QTest::mouseMove(Handle(), QPoint(137, 300));
}

void WindowTest::Click(const TControl* control)
{
    const QPoint point = Centre(control);
    QTest::mouseMove(Handle(), point + QPoint(1, 1));
    QTest::mouseMove(Handle(), point);
    QTest::mousePress(Handle(), Qt::LeftButton, {}, point);
    QTest::mouseRelease(Handle(), Qt::LeftButton, {}, point);
}

void WindowTest::Keys(std::string_view keys)
{
    for (const char key : keys) {
        const TControl* button = nullptr;
        switch (key) {
        case '0': button = window->Pk0; break;
        case '1': button = window->Pk1; break;
        case '2': button = window->Pk2; break;
        case '3': button = window->Pk3; break;
        case '4': button = window->Pk4; break;
        case '5': button = window->Pk5; break;
        case '6': button = window->Pk6; break;
        case '7': button = window->Pk7; break;
        case '8': button = window->Pk8; break;
        case '9': button = window->Pk9; break;
        case '.': button = window->PkK; break;
        case '+': button = window->PkPlus; break;
        case '-': button = window->PkMinus; break;
        case '*': button = window->PkMnoz; break;
        case '/': button = window->PkDziel; break;
        case '=': button = window->PkWynik; break;
        case 'C': button = window->PkWyczysc; break;
        case '<': button = window->PkUsun; break;
        case '~': button = window->PkZnak; break;
        default: FAIL() << "no key " << key; return;
        }
        Click(button);
    }
}

QImage WindowTest::StorePicture(const std::string& name) const
{
    TMemoryStream* stream = window->Grafika->ItemByName(name)->GetStream();
    QImage picture;
    picture.loadFromData(stream->Memory(), static_cast<int>(stream->Size()), "BMP");
    stream->SetPosition(0);
    return picture;
}

std::vector<std::uint8_t> EditedDefinition(const std::string& from, const std::string& to)
{
    std::string text = BinaryToText(BrenvikDefinition());
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return TextToBinary(text);
}

} // namespace zimbalo::test
