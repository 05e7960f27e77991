#include "mainwindow/MainWindow.h"

#include "base/Errors.h"
#include "toolkit/Reader.h"
#include "toolkit/Stream.h"
#include "widgets/Application.h"
#include "widgets/Platform.h"
#include "widgets/Register.h"

#include <algorithm>
#include <memory>
#include <type_traits>
#include <utility>

#ifndef ZIMBALO_HOME_PAGE
#error "ZIMBALO_HOME_PAGE must name the home-page address"
#endif

namespace zimbalo {

TBrenvik* Brenvik = nullptr;

namespace {

std::span<const std::uint8_t> fineSkin;

// The item's file, inflated where the picture made from it keeps it.
std::shared_ptr<const BitmapFileBuffer> UnpackedBitmap(TDaneItem& item)
{
    std::shared_ptr<BitmapFileBuffer> file;
    item.Unpack(
        [&file](std::size_t size) {
            file = std::make_shared<BitmapFileBuffer>(size, PayloadHeadBytes);
            return file->Bytes();
        },
        PayloadHeadBytes);
    return file;
}

ZIMBALO_EXCEPTION_CLASS(EInvalidCast, Exception);

// Sets a member to the component found by its name; false when there is none of
// the member's class.
using Binder = bool (*)(TBrenvik&, TComponent*);
// Makes the handler that calls a member function of the window.
using HandlerMaker = AnyHandler (*)(TBrenvik&);

template <auto member>
bool BindMember(TBrenvik& window, TComponent* component)
{
    using Pointer = std::remove_reference_t<decltype(window.*member)>;
    window.*member = dynamic_cast<Pointer>(component);
    return window.*member != nullptr;
}

template <auto handler>
AnyHandler MakeHandler(TBrenvik& window)
{
    using Method = decltype(handler);
    if constexpr (std::is_same_v<Method, void (TBrenvik::*)(TObject*)>) {
        return TNotifyEvent::Handler([&window](TObject* sender) { (window.*handler)(sender); });
    } else if constexpr (std::is_same_v<Method, void (TBrenvik::*)(TObject*, char&)>) {
        return TKeyPressEvent::Handler(
            [&window](TObject* sender, char& key) { (window.*handler)(sender, key); });
    } else {
        return TMouseEvent::Handler(
            [&window](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
                (window.*handler)(sender, button, shift, x, y);
            });
    }
}

template <auto member>
constexpr Binder Member = &BindMember<member>;
template <auto handler>
constexpr HandlerMaker Handler = &MakeHandler<handler>;

// A member and the handler the definition names for it. The form's own handlers
// have no member; a member with several handlers has a row for each; a handler
// several members share is in each of their rows. Members come in the order of
// their declaration, which is the order they are looked up in.
struct Wire {
    std::string_view member;
    Binder bind;
    std::string_view handler;
    HandlerMaker make;
};

constexpr Wire kWiring[] = {
    {"", nullptr, "FormCreate", Handler<&TBrenvik::FormCreate>},
    {"", nullptr, "CalcKeyPress", Handler<&TBrenvik::CalcKeyPress>},
    {"Tlo", Member<&TBrenvik::Tlo>, "TloMouseDown", Handler<&TBrenvik::TloMouseDown>},
    {"Grafika", Member<&TBrenvik::Grafika>, "", nullptr},
    {"Pk7", Member<&TBrenvik::Pk7>, "Pk0Click", Handler<&TBrenvik::Pk0Click>},
    {"Pk4", Member<&TBrenvik::Pk4>, "Pk0Click", Handler<&TBrenvik::Pk0Click>},
    {"Pk5", Member<&TBrenvik::Pk5>, "Pk0Click", Handler<&TBrenvik::Pk0Click>},
    {"Pk8", Member<&TBrenvik::Pk8>, "Pk0Click", Handler<&TBrenvik::Pk0Click>},
    {"Pk9", Member<&TBrenvik::Pk9>, "Pk0Click", Handler<&TBrenvik::Pk0Click>},
    {"Pk6", Member<&TBrenvik::Pk6>, "Pk0Click", Handler<&TBrenvik::Pk0Click>},
    {"PkMnoz", Member<&TBrenvik::PkMnoz>, "PkMnozClick", Handler<&TBrenvik::PkMnozClick>},
    {"PkDziel", Member<&TBrenvik::PkDziel>, "PkDzielClick", Handler<&TBrenvik::PkDzielClick>},
    {"PkUsun", Member<&TBrenvik::PkUsun>, "PkUsunClick", Handler<&TBrenvik::PkUsunClick>},
    {"PkWyczysc", Member<&TBrenvik::PkWyczysc>, "PkWyczyscClick",
     Handler<&TBrenvik::PkWyczyscClick>},
    {"PkMinus", Member<&TBrenvik::PkMinus>, "PkMinusClick", Handler<&TBrenvik::PkMinusClick>},
    {"PkPlus", Member<&TBrenvik::PkPlus>, "PkPlusClick", Handler<&TBrenvik::PkPlusClick>},
    {"PkZnak", Member<&TBrenvik::PkZnak>, "PkZnakClick", Handler<&TBrenvik::PkZnakClick>},
    {"PkWynik", Member<&TBrenvik::PkWynik>, "PkWynikClick", Handler<&TBrenvik::PkWynikClick>},
    {"Pk3", Member<&TBrenvik::Pk3>, "Pk0Click", Handler<&TBrenvik::Pk0Click>},
    {"Pk2", Member<&TBrenvik::Pk2>, "Pk0Click", Handler<&TBrenvik::Pk0Click>},
    {"Pk1", Member<&TBrenvik::Pk1>, "Pk0Click", Handler<&TBrenvik::Pk0Click>},
    {"Pk0", Member<&TBrenvik::Pk0>, "Pk0Click", Handler<&TBrenvik::Pk0Click>},
    {"PkK", Member<&TBrenvik::PkK>, "Pk0Click", Handler<&TBrenvik::Pk0Click>},
    {"ImgLogo", Member<&TBrenvik::ImgLogo>, "ImgLogoClick", Handler<&TBrenvik::ImgLogoClick>},
    {"PkMini", Member<&TBrenvik::PkMini>, "PkMiniClick", Handler<&TBrenvik::PkMiniClick>},
    {"PkMini", Member<&TBrenvik::PkMini>, "PkMiniMouseEnter", Handler<&TBrenvik::PkMiniMouseEnter>},
    {"PkMini", Member<&TBrenvik::PkMini>, "PkMiniMouseLeave", Handler<&TBrenvik::PkMiniMouseLeave>},
    {"PkX", Member<&TBrenvik::PkX>, "PkXClick", Handler<&TBrenvik::PkXClick>},
    {"PkX", Member<&TBrenvik::PkX>, "PkXMouseEnter", Handler<&TBrenvik::PkXMouseEnter>},
    {"PkX", Member<&TBrenvik::PkX>, "PkXMouseLeave", Handler<&TBrenvik::PkXMouseLeave>},
    {"Label1", Member<&TBrenvik::Label1>, "TloMouseDown", Handler<&TBrenvik::TloMouseDown>},
    {"Calc", Member<&TBrenvik::Calc>, "", nullptr},
    {"Label2", Member<&TBrenvik::Label2>, "", nullptr},
};

} // namespace

void RegisterBrenvikClasses()
{
    RegisterWidgetClasses();
    RegisterDaneClasses();
}

TBrenvik::TBrenvik(TComponent* owner, std::span<const std::uint8_t> definition) : TForm(owner)
{
    PublishHandlers();
    ReadDefinition(definition);
}

void TBrenvik::PublishHandlers()
{
    for (const Wire& wire : kWiring) {
        if (wire.make != nullptr) {
            PublishMethod(std::string(wire.handler), wire.make(*this));
        }
    }
}

void TBrenvik::BindMembers()
{
    for (const Wire& wire : kWiring) {
        if (wire.bind != nullptr && !wire.bind(*this, FindComponent(wire.member))) {
            throw EReadError("Component " + std::string(wire.member) + " not found");
        }
    }
}

void TBrenvik::Loaded()
{
    TForm::Loaded();
    BindMembers();
}

std::string TBrenvik::CalcCaption::Caption() const
{
    return window_.Calc != nullptr ? window_.Calc->Caption() : std::string();
}

void TBrenvik::CalcCaption::SetCaption(std::string caption)
{
    if (window_.Calc != nullptr) {
        window_.Calc->SetCaption(caption);
    }
}

void TBrenvik::FormCreate(TObject* sender)
{
    engine_.FormCreate();
    ShowPicture(*Tlo, "menu");
    PkXMouseLeave(sender);
    PkMiniMouseLeave(sender);
    Calc->SetTransparent(true);
}

void TBrenvik::ShowPicture(TImage& picture, std::string_view itemName)
{
    TDaneItem* item = Grafika->ItemByName(std::string(itemName));
    if (item == nullptr) {
        throw Exception("Picture " + std::string(itemName) + " is missing");
    }
    picture.LoadBitmap(UnpackedBitmap(*item));
    const auto shown =
        std::find_if(shownItems_.begin(), shownItems_.end(),
                     [&picture](const auto& entry) { return entry.first == &picture; });
    if (shown == shownItems_.end()) {
        shownItems_.emplace_back(&picture, itemName);
    } else {
        shown->second = itemName;
    }
    ShowFinePicture(picture, itemName);
}

void TBrenvik::DoScaleChanged()
{
    const bool one = Window().Scale().IsOne();
    // Copied: showing a picture writes its entry again.
    const auto shown = shownItems_;
    for (const auto& [picture, itemName] : shown) {
        if (one && picture->Picture().IsNull()) {
            ShowPicture(*picture, itemName); // its own pixels again, without the fine copy
        } else if (one) {
            picture->DropFinePicture();
        } else if (picture->FinePicture().IsNull()) {
            ShowFinePicture(*picture, itemName);
        }
    }
}

void UseFineSkin(std::span<const std::uint8_t> definition)
{
    fineSkin = definition;
}

void TBrenvik::ShowFinePicture(TImage& picture, std::string_view itemName)
{
    if (Window().Scale().IsOne()) {
        return;
    }
    TDane* store = FineGrafika();
    TDaneItem* item = store != nullptr ? store->ItemByName(std::string(itemName)) : nullptr;
    if (item == nullptr) {
        return;
    }
    // The fine copy only sharpens what is shown: without it the picture is the
    // same, magnified.
    try {
        picture.LoadFineBitmap(UnpackedBitmap(*item));
        // The picture's own pixels are a copy of the skin for a scale not in use.
        picture.DropPicturePixels();
    } catch (const Exception&) {
    }
}

TDane* TBrenvik::FineGrafika()
{
    if (!fineGrafikaRead_) {
        fineGrafikaRead_ = true;
        if (!fineSkin.empty()) {
            try {
                auto store = std::make_unique<TDane>(nullptr);
                TMemoryStream stream(fineSkin);
                ReadComponent(stream, *store);
                fineGrafika_ = std::move(store);
            } catch (const Exception&) {
            }
        }
    }
    return fineGrafika_.get();
}

void TBrenvik::CalcKeyPress(TObject* /*sender*/, char& /*key*/) {}

void TBrenvik::Pk0Click(TObject* sender)
{
    const auto* key = dynamic_cast<const TSpeedButton*>(sender);
    if (key == nullptr) {
        throw EInvalidCast("Invalid class typecast");
    }
    engine_.Pk0Click(key->Hint());
}

void TBrenvik::PkWyczyscClick(TObject* /*sender*/)
{
    engine_.PkWyczyscClick();
}
void TBrenvik::PkUsunClick(TObject* /*sender*/)
{
    engine_.PkUsunClick();
}
void TBrenvik::PkWynikClick(TObject* /*sender*/)
{
    engine_.PkWynikClick();
}
void TBrenvik::PkDzielClick(TObject* /*sender*/)
{
    engine_.PkDzielClick();
}
void TBrenvik::PkMnozClick(TObject* /*sender*/)
{
    engine_.PkMnozClick();
}
void TBrenvik::PkMinusClick(TObject* /*sender*/)
{
    engine_.PkMinusClick();
}
void TBrenvik::PkPlusClick(TObject* /*sender*/)
{
    engine_.PkPlusClick();
}
void TBrenvik::PkZnakClick(TObject* /*sender*/)
{
    engine_.PkZnakClick();
}
void TBrenvik::Calculate()
{
    engine_.Calculate();
}

void TBrenvik::TloMouseDown(TObject* /*sender*/, TMouseButton /*button*/, TShiftState /*shift*/,
                            int /*x*/, int /*y*/)
{
    // The window is addressed through the program's variable, as the move concerns
    // the main window whichever control was pressed.
    if (Brenvik != nullptr) {
        Brenvik->BeginSystemMove();
    }
}

void TBrenvik::ImgLogoClick(TObject* /*sender*/)
{
    // Whether a browser took the address is of no concern: nothing is shown.
    ThePlatform().OpenWebAddress(ZIMBALO_HOME_PAGE);
}

void TBrenvik::PkXClick(TObject* /*sender*/)
{
    Close();
}

void TBrenvik::PkMiniClick(TObject* /*sender*/)
{
    if (Application != nullptr) {
        Application->Minimize();
    }
}

void TBrenvik::PkMiniMouseEnter(TObject* /*sender*/)
{
    ShowPicture(*PkMini, "min1");
}
void TBrenvik::PkMiniMouseLeave(TObject* /*sender*/)
{
    ShowPicture(*PkMini, "min0");
}
void TBrenvik::PkXMouseLeave(TObject* /*sender*/)
{
    ShowPicture(*PkX, "zam0");
}
void TBrenvik::PkXMouseEnter(TObject* /*sender*/)
{
    ShowPicture(*PkX, "zam1");
}

} // namespace zimbalo
