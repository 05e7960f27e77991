#pragma once
// Small components that use every kind of published property, for the streaming
// tests: a form-like root with named handlers, a widget with a nested font, a
// collection of items with a binary property, and a log of the hooks they run.

#include "toolkit/Collection.h"
#include "toolkit/Component.h"
#include "toolkit/Events.h"
#include "toolkit/Published.h"
#include "toolkit/Stream.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zimbalo::test {

// What the hooks did, in order ("Loaded Button1", "Update nil", ...).
std::vector<std::string>& HookLog();

enum TLevel { lvNone, lvLow, lvNormal, lvHigh };
const EnumType& LevelType();

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
const EnumType& FontStyleType();

class TTestFont : public TPersistent {
public:
    ZIMBALO_CLASS_NAME(TTestFont)
    const PropertyTable& Published() const override;

    std::string name;
    std::int32_t height = 11;
    std::uint32_t style = 0;
};

class TTestItem : public TCollectionItem {
public:
    ZIMBALO_CLASS_NAME(TTestItem)
    TTestItem(TCollection* collection, const Key& key);
    ~TTestItem() override;

    const PropertyTable& Published() const override;
    void DefineProperties(TFiler& filer) override;
    void AssignTo(TPersistent& destination) override;
    std::string GetDisplayName() const override { return name; }
    void SetDisplayName(const std::string& value) override;
    void AfterConstruction() override;

    std::string name;
    std::int32_t tag = 0;
    std::vector<std::uint8_t> data;
    TNotifyEvent OnChange;
    bool builtWhenNamed = false; // the constructor body had run when the name came
};

class TTestItems : public TCollection {
public:
    ZIMBALO_CLASS_NAME(TTestItems)
    TTestItems() : TCollection(ItemClass<TTestItem>()) {}

protected:
    void SetItemName(TCollectionItem* item) override;
    void Update(TCollectionItem* item) override;
};

class TTestWidget : public TComponent {
public:
    ZIMBALO_CLASS_NAME(TTestWidget)
    explicit TTestWidget(TComponent* owner) : TComponent(owner) {}

    const PropertyTable& Published() const override;
    void Loaded() override;
    void SetParentComponent(TComponent* parent) override { parent_ = parent; }
    TComponent* GetParentComponent() const override { return parent_; }

    std::int32_t Width() const { return width_; }
    void SetWidth(std::int32_t value);

    std::int32_t color = 0x00FFFFFF;
    TLevel level = lvNormal;
    bool visible = true;
    std::string caption;
    TTestFont font;
    TTestItems entries;
    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TKeyPressEvent OnKeyPress;
    bool loadingWhenWidthSet = false;
    bool rootLoadingWhenWidthSet = false;

private:
    std::int32_t width_ = 0;
    TComponent* parent_ = nullptr;
};

// The root of a definition: offers handlers by name.
class TTestForm : public TComponent {
public:
    ZIMBALO_CLASS_NAME(TTestForm)
    explicit TTestForm(TComponent* owner = nullptr);
    void Loaded() override;

    std::vector<std::string> calls;
};

// Registers TTestWidget once.
void RegisterTestClasses();

} // namespace zimbalo::test
