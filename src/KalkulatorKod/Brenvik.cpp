/*
 * Ties the window's definition, its controls and the calculating engine together. Construction
 * publishes the handlers under their names and then reads the definition; loading binds the named
 * controls to fields, which the creation handler and the picture swaps then use without testing
 * them. The arithmetic buttons only forward to the engine, while other handlers change pictures,
 * act on the window or open the home page. Pictures are taken by name from the store that the
 * definition carries.
 */
#include "KalkulatorKod/Brenvik.h"

#include "toolkit/Errors.h"
#include "widgets/Application.h"
#include "widgets/Platform.h"
#include "widgets/Register.h"

#include <utility>

#ifndef ZIMBALO_HOME_PAGE
#error "ZIMBALO_HOME_PAGE must name the home-page address"
#endif

namespace zimbalo {

// Null until the start-up code hands it to CreateForm, and null again once the program ends or
// fails to start, so users test it first.
TBrenvik* Brenvik = nullptr;

namespace {

// Local to this source, so code elsewhere can catch it only through a base such as Exception.
ZIMBALO_EXCEPTION_CLASS(EInvalidCast, Exception);

// Binds the definition's component `name` to `field`.
template <class T>
void Bind(const TComponent& form, T*& field, std::string_view name)
{
    // A missing component and one of the wrong type both end as null here, so both give the same
    // error, for example "Component Pk7 not found".
    field = dynamic_cast<T*>(form.FindComponent(name));
    if (field == nullptr) {
        throw EReadError("Component " + std::string(name) + " not found");
    }
}

} // namespace

void RegisterBrenvikClasses()
{
    // Must run before a definition is read, since the reader creates components from the class
    // names found there.
    RegisterWidgetClasses();
    RegisterDaneClasses();
}

TBrenvik::TBrenvik(TComponent* owner, std::span<const std::uint8_t> definition) : TForm(owner)
{
    // The names have to be in place before the definition is read, because its events refer to
    // handlers by name.
    PublishHandlers();
    ReadDefinition(definition);
}

void TBrenvik::PublishHandlers()
{
    using Notify = TNotifyEvent::Handler;
    // Each wrapper keeps a bare `this`, so a published handler must not be called once the window
    // is gone.
    const auto notify = [this](std::string name, void (TBrenvik::*handler)(TObject*)) {
        PublishMethod(std::move(name), Notify([this, handler](TObject* sender) { (this->*handler)(sender); }));
    };
    notify("FormCreate", &TBrenvik::FormCreate);
    // The key travels by reference through the wrapper, so a change made in the handler would
    // reach the caller.
    PublishMethod("CalcKeyPress",
                  TKeyPressEvent::Handler([this](TObject* sender, char& key) { CalcKeyPress(sender, key); }));
    notify("Pk0Click", &TBrenvik::Pk0Click);
    notify("PkWyczyscClick", &TBrenvik::PkWyczyscClick);
    notify("PkUsunClick", &TBrenvik::PkUsunClick);
    notify("PkWynikClick", &TBrenvik::PkWynikClick);
    notify("PkDzielClick", &TBrenvik::PkDzielClick);
    notify("PkMnozClick", &TBrenvik::PkMnozClick);
    notify("PkMinusClick", &TBrenvik::PkMinusClick);
    notify("PkPlusClick", &TBrenvik::PkPlusClick);
    notify("PkZnakClick", &TBrenvik::PkZnakClick);
    PublishMethod("TloMouseDown",
                  TMouseEvent::Handler([this](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
                      TloMouseDown(sender, button, shift, x, y);
                  }));
    notify("ImgLogoClick", &TBrenvik::ImgLogoClick);
    notify("PkXClick", &TBrenvik::PkXClick);
    notify("PkMiniClick", &TBrenvik::PkMiniClick);
    notify("PkMiniMouseEnter", &TBrenvik::PkMiniMouseEnter);
    notify("PkMiniMouseLeave", &TBrenvik::PkMiniMouseLeave);
    notify("PkXMouseLeave", &TBrenvik::PkXMouseLeave);
    notify("PkXMouseEnter", &TBrenvik::PkXMouseEnter);
}

// The first control that fails to bind throws and leaves the later fields unset. Renaming a
// control therefore means changing the definition and the string here together.
void TBrenvik::Loaded()
{
    TForm::Loaded();
    Bind(*this, Tlo, "Tlo");
    Bind(*this, Grafika, "Grafika");
    Bind(*this, Pk7, "Pk7");
    Bind(*this, Pk4, "Pk4");
    Bind(*this, Pk5, "Pk5");
    Bind(*this, Pk8, "Pk8");
    Bind(*this, Pk9, "Pk9");
    Bind(*this, Pk6, "Pk6");
    Bind(*this, PkMnoz, "PkMnoz");
    Bind(*this, PkDziel, "PkDziel");
    Bind(*this, PkUsun, "PkUsun");
    Bind(*this, PkWyczysc, "PkWyczysc");
    Bind(*this, PkMinus, "PkMinus");
    Bind(*this, PkPlus, "PkPlus");
    Bind(*this, PkZnak, "PkZnak");
    Bind(*this, PkWynik, "PkWynik");
    Bind(*this, Pk3, "Pk3");
    Bind(*this, Pk2, "Pk2");
    Bind(*this, Pk1, "Pk1");
    Bind(*this, Pk0, "Pk0");
    Bind(*this, PkK, "PkK");
    Bind(*this, ImgLogo, "ImgLogo");
    Bind(*this, PkMini, "PkMini");
    Bind(*this, PkX, "PkX");
    Bind(*this, Label1, "Label1");
    Bind(*this, Calc, "Calc");
    Bind(*this, Label2, "Label2");
}

std::string TBrenvik::CalcCaption::Caption() const
{
    // Before Calc is bound the caption reads as empty, and the setter below drops its text.
    return window_.Calc != nullptr ? window_.Calc->Caption() : std::string();
}

void TBrenvik::CalcCaption::SetCaption(std::string caption)
{
    if (window_.Calc != nullptr) {
        window_.Calc->SetCaption(caption);
    }
}

// Needs the fields bound by Loaded. The two leave handlers are borrowed to load the resting
// pictures; they ignore the sender.
void TBrenvik::FormCreate(TObject* sender)
{
    engine_.FormCreate();
    ShowPicture(*Tlo, "menu");
    PkXMouseLeave(sender);
    PkMiniMouseLeave(sender);
    Calc->SetTransparent(true);
}

// An unknown name throws, as in "Picture menu is missing"; a payload that cannot be opened throws
// from GetStream, before the picture is touched.
void TBrenvik::ShowPicture(TImage& picture, std::string_view itemName)
{
    TDaneItem* item = Grafika->ItemByName(std::string(itemName));
    if (item == nullptr) {
        throw Exception("Picture " + std::string(itemName) + " is missing");
    }
    picture.LoadBitmapFromStream(*item->GetStream());
}

void TBrenvik::CalcKeyPress(TObject* /*sender*/, char& /*key*/) {}

void TBrenvik::Pk0Click(TObject* sender)
{
    // The pressed button is told apart by its hint alone: one whose hint is "7" passes "7" to the
    // engine. A null sender fails the cast as a foreign one does.
    const auto* key = dynamic_cast<const TSpeedButton*>(sender);
    if (key == nullptr) {
        throw EInvalidCast("Invalid class typecast");
    }
    engine_.Pk0Click(key->Hint());
}

void TBrenvik::PkWyczyscClick(TObject* /*sender*/) { engine_.PkWyczyscClick(); }
void TBrenvik::PkUsunClick(TObject* /*sender*/) { engine_.PkUsunClick(); }
void TBrenvik::PkWynikClick(TObject* /*sender*/) { engine_.PkWynikClick(); }
void TBrenvik::PkDzielClick(TObject* /*sender*/) { engine_.PkDzielClick(); }
void TBrenvik::PkMnozClick(TObject* /*sender*/) { engine_.PkMnozClick(); }
void TBrenvik::PkMinusClick(TObject* /*sender*/) { engine_.PkMinusClick(); }
void TBrenvik::PkPlusClick(TObject* /*sender*/) { engine_.PkPlusClick(); }
void TBrenvik::PkZnakClick(TObject* /*sender*/) { engine_.PkZnakClick(); }
void TBrenvik::Calculate() { engine_.Calculate(); }

void TBrenvik::TloMouseDown(TObject* /*sender*/, TMouseButton /*button*/, TShiftState /*shift*/, int /*x*/,
                            int /*y*/)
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
    // Without an application object the click does nothing.
    if (Application != nullptr) {
        Application->Minimize();
    }
}

// Entering and leaving each load the bitmap from the store again, so both names must exist there
// for the button to work.
void TBrenvik::PkMiniMouseEnter(TObject* /*sender*/) { ShowPicture(*PkMini, "min1"); }
void TBrenvik::PkMiniMouseLeave(TObject* /*sender*/) { ShowPicture(*PkMini, "min0"); }
void TBrenvik::PkXMouseLeave(TObject* /*sender*/) { ShowPicture(*PkX, "zam0"); }
void TBrenvik::PkXMouseEnter(TObject* /*sender*/) { ShowPicture(*PkX, "zam1"); }

} // namespace zimbalo
