#pragma once
// TBrenvik: the calculator's main window. Everything about its controls (places,
// sizes, fonts, hints, bound events) comes from its window definition
// (assets/Brenvik.txt); this class only binds the handlers by name, keeps the
// engine and forwards the keypad to it, and does the window's own chores:
// pictures from the store, moving, minimising, closing and the home-page link.
// It knows no window system: the toolkit's platform (widgets/Platform.h) opens
// the home page.
//
// One table in MainWindow.cpp lists, for every member, its name in the definition
// and the handler the definition names for it: the table publishes the handlers
// before the definition is read and binds the members after. A new key is a
// member, a handler and one row there.
//
// Handlers run on the user-interface thread. They catch nothing: a failure (a
// display text that is no number, an overflow, a damaged picture) leaves to the
// form, which shows the error box and goes on with the state reached.
//
// Pictures on a dense screen: where the window's scale is above 1, every
// picture shown from Grafika also gets its fine copy (TImage) from the item of
// the same name in the fine skin (UseFineSkin), a store read the first time such
// a window shows a picture; the canvas reduces or enlarges it to the scale. A
// window at scale 1 never reads it, and one whose scale falls to 1 drops the
// copies. A fine copy that cannot be had leaves the picture to be magnified by
// the screen.
//
// The members named in the definition are bound once it has been read; a missing
// one, or one of another class, fails the reading ("Component %s not found").

#include "engine/Calculator.h"
#include "engine/DisplayText.h"
#include "store/Store.h"
#include "widgets/Form.h"
#include "widgets/Image.h"
#include "widgets/Label.h"
#include "widgets/SpeedButton.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zimbalo {

class TBrenvik : public TForm {
public:
    ZIMBALO_CLASS_NAME(TBrenvik)

    // Reads `definition` (a binary window definition whose root is a TBrenvik),
    // then runs FormCreate. A failure in reading leaves the constructor; a failure
    // in FormCreate is shown in the error box and the window is made anyway.
    TBrenvik(TComponent* owner, std::span<const std::uint8_t> definition);

    TImage* Tlo = nullptr;
    TDane* Grafika = nullptr;
    TSpeedButton* Pk7 = nullptr;
    TSpeedButton* Pk4 = nullptr;
    TSpeedButton* Pk5 = nullptr;
    TSpeedButton* Pk8 = nullptr;
    TSpeedButton* Pk9 = nullptr;
    TSpeedButton* Pk6 = nullptr;
    TSpeedButton* PkMnoz = nullptr;
    TSpeedButton* PkDziel = nullptr;
    TSpeedButton* PkUsun = nullptr;
    TSpeedButton* PkWyczysc = nullptr;
    TSpeedButton* PkMinus = nullptr;
    TSpeedButton* PkPlus = nullptr;
    TSpeedButton* PkZnak = nullptr;
    TSpeedButton* PkWynik = nullptr;
    TSpeedButton* Pk3 = nullptr;
    TSpeedButton* Pk2 = nullptr;
    TSpeedButton* Pk1 = nullptr;
    TSpeedButton* Pk0 = nullptr;
    TSpeedButton* PkK = nullptr;
    TImage* ImgLogo = nullptr;
    TImage* PkMini = nullptr;
    TImage* PkX = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Calc = nullptr;
    TLabel* Label2 = nullptr;

    void FormCreate(TObject* sender);
    // Typed characters reach the window and stop here: the calculator takes none.
    void CalcKeyPress(TObject* sender, char& key);
    // Digit and point keys: the key's text is the sending button's Hint.
    void Pk0Click(TObject* sender);
    void PkWyczyscClick(TObject* sender);
    void PkUsunClick(TObject* sender);
    void PkWynikClick(TObject* sender);
    void PkDzielClick(TObject* sender);
    void PkMnozClick(TObject* sender);
    void PkMinusClick(TObject* sender);
    void PkPlusClick(TObject* sender);
    void PkZnakClick(TObject* sender);
    // A press of any button on the background or the title moves the window.
    void TloMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void ImgLogoClick(TObject* sender);
    void PkXClick(TObject* sender);
    void PkMiniClick(TObject* sender);
    void PkMiniMouseEnter(TObject* sender);
    void PkMiniMouseLeave(TObject* sender);
    void PkXMouseLeave(TObject* sender);
    void PkXMouseEnter(TObject* sender);

    // The calculation step shared by the operators and equals.
    void Calculate();

    const Calculator& Engine() const { return engine_; }

    void Loaded() override;

protected:
    void DoScaleChanged() override;

private:
    // The display text is the caption of the label Calc.
    class CalcCaption final : public DisplayText {
    public:
        explicit CalcCaption(const TBrenvik& window) : window_(window) {}
        std::string Caption() const override;
        void SetCaption(std::string caption) override;

    private:
        const TBrenvik& window_;
    };

    // Publishes every handler of the table.
    void PublishHandlers();
    // Binds every member of the table to the component of its name.
    void BindMembers();
    // Shows the store item `itemName` in `picture`.
    void ShowPicture(TImage& picture, std::string_view itemName);
    // Gives `picture` the fine copy of `itemName` on a dense screen.
    void ShowFinePicture(TImage& picture, std::string_view itemName);
    // The fine skin's store, read on the first call; null without one.
    TDane* FineGrafika();

    std::unique_ptr<TDane> fineGrafika_;
    // The item each picture shows, for its fine copy at another scale.
    std::vector<std::pair<TImage*, std::string>> shownItems_;
    bool fineGrafikaRead_ = false;

    CalcCaption display_{*this};
    Calculator engine_{display_};
};

// Makes every class of the window definition known to the reader: the controls
// and the store. Call before the first TBrenvik is made.
void RegisterBrenvikClasses();

// The skin at twice its size for dense screens: a binary definition whose root
// is a store holding the items of Grafika under the same names
// (BrenvikFineSkin(), MainWindowDefinition.h), kept by reference. Call before the
// window is made; without it pictures are magnified by the screen.
void UseFineSkin(std::span<const std::uint8_t> definition);

// The main window while it exists (set before its construction begins).
extern TBrenvik* Brenvik;

} // namespace zimbalo
