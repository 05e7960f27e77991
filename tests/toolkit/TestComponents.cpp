/*
 * Gives the streaming tests components whose behaviour can be observed: constructors, destructors
 * and virtual hooks append lines to one shared log, while the published tables tell the streaming
 * code how to get and set a property by its name. Each table extends that of the base class, is
 * built on first use and then serves all instances. The log lives as long as the process, so a
 * test that compares its whole content has to clear it first. Named handlers of the form are what
 * event properties of a widget can be tied to.
 */
#include "TestComponents.h"

#include "base/Errors.h"
#include "toolkit/ClassRegistry.h"
#include "toolkit/Filer.h"

namespace zimbalo::test {

// Returns the log itself, not a copy, so callers can both append to it and clear it.
std::vector<std::string>& HookLog()
{
    static std::vector<std::string> log;
    return log;
}

const EnumType& LevelType()
{
    // The names stand in the order of TLevel, since a name's position is its value: lvNormal is 2
    // and is the third name here. A new level has to go to the same place in both lists.
    static const EnumType type("TLevel", {"lvNone", "lvLow", "lvNormal", "lvHigh"});
    return type;
}

const EnumType& FontStyleType()
{
    static const EnumType type("TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"});
    return type;
}

const PropertyTable& TTestFont::Published() const
{
    // The accessors capture nothing and take the font as an argument, so one table fits every
    // font. The defaults 11 and 0 repeat the field initialisers; if they differed, a value left
    // out as the default would come back as another one.
    static const PropertyTable table =
        Publisher<TTestFont>(TPersistent::StaticPublished())
            .String(
                "Name", [](const TTestFont& f) { return f.name; },
                [](TTestFont& f, const std::string& v) { f.name = v; })
            .Integer(
                "Height", [](const TTestFont& f) { return f.height; },
                [](TTestFont& f, std::int32_t v) { f.height = v; }, Stored::Default(11))
            .SetOf(
                "Style", FontStyleType(), [](const TTestFont& f) { return f.style; },
                [](TTestFont& f, std::uint32_t v) { f.style = v; }, Stored::Default(0))
            .Build();
    return table;
}

TTestItem::TTestItem(TCollection* collection, const Key& key) : TCollectionItem(collection, key)
{
    // The body runs after the base constructor, so ID() is already set. SetItemName looks for
    // exactly this line, so the two texts have to stay the same.
    HookLog().push_back("Item constructed " + std::to_string(ID()));
}

TTestItem::~TTestItem()
{
    HookLog().push_back("Item freed " + std::to_string(ID()));
}

const PropertyTable& TTestItem::Published() const
{
    // Name goes through the display name accessors, not straight to the field, so a name read from
    // a stream takes the same path as one set in code. Tag is marked as stored whatever its value,
    // even 0.
    static const PropertyTable table =
        Publisher<TTestItem>(TCollectionItem::StaticPublished())
            .Event("OnChange", &TTestItem::OnChange)
            .Integer(
                "Tag", [](const TTestItem& i) { return i.tag; },
                [](TTestItem& i, std::int32_t v) { i.tag = v; }, Stored::Always())
            .String("Name", &TTestItem::GetDisplayName, &TTestItem::SetDisplayName)
            .Build();
    return table;
}

void TTestItem::DefineProperties(TFiler& filer)
{
    TCollectionItem::DefineProperties(filer);
    filer.DefineBinaryProperty(
        "Data",
        [this](TStream& stream) {
            // Logged before anything is read, so that a test can see where the stream stood and
            // how much it offered.
            HookLog().push_back("Data at " + std::to_string(stream.Position()) + " of " +
                                std::to_string(stream.Size()));
            // Takes the stream to hold this value alone from position 0: the vector gets the size
            // of the whole stream and as many bytes are then read.
            data.resize(static_cast<std::size_t>(stream.Size()));
            stream.ReadBuffer(data.data(), stream.Size());
        },
        [this](TStream& stream) {
            stream.WriteBuffer(data.data(), static_cast<std::int64_t>(data.size()));
        },
        !data.empty());
}

void TTestItem::AssignTo(TPersistent& destination)
{
    // Copies tag and data but neither the name nor the OnChange handler. A destination of another
    // type is left to the base class.
    if (auto* item = dynamic_cast<TTestItem*>(&destination)) {
        item->tag = tag;
        item->data = data;
        return;
    }
    TCollectionItem::AssignTo(destination);
}

void TTestItem::SetDisplayName(const std::string& value)
{
    // The field changes before the base class is told, so anything the base does in response
    // already sees the new name through GetDisplayName.
    name = value;
    TCollectionItem::SetDisplayName(value);
}

void TTestItem::AfterConstruction()
{
    HookLog().push_back("AfterConstruction " + name);
}

void TTestItems::SetItemName(TCollectionItem* item)
{
    auto* testItem = static_cast<TTestItem*>(item);
    // True if the newest log line is the constructor's line for this very item, for example "Item
    // constructed 3" for ID 3. A name given from inside the base constructor would come before
    // that line. The emptiness test goes first because back() needs an element.
    testItem->builtWhenNamed =
        !HookLog().empty() && HookLog().back() == "Item constructed " + std::to_string(item->ID());
    testItem->SetDisplayName("Item" + std::to_string(item->ID()));
    HookLog().push_back("SetItemName " + testItem->name + " at " + std::to_string(item->Index()));
}

void TTestItems::Update(TCollectionItem* item)
{
    HookLog().push_back(item == nullptr ? "Update nil"
                                        : "Update " + static_cast<TTestItem*>(item)->name);
}

const PropertyTable& TTestWidget::Published() const
{
    // Width has a setter with side effects, so setting it by name also records the loading state.
    // Font and Entries have getters alone: they are members of the widget and are filled in place,
    // never replaced.
    static const PropertyTable table =
        Publisher<TTestWidget>(TComponent::StaticPublished())
            .Integer("Width", &TTestWidget::Width, &TTestWidget::SetWidth)
            .Integer(
                "Color", [](const TTestWidget& w) { return w.color; },
                [](TTestWidget& w, std::int32_t v) { w.color = v; }, Stored::Default(0x00FFFFFF))
            .Enumeration(
                "Level", LevelType(), [](const TTestWidget& w) { return w.level; },
                [](TTestWidget& w, TLevel v) { w.level = v; }, Stored::Default(lvNormal))
            .Boolean(
                "Visible", [](const TTestWidget& w) { return w.visible; },
                [](TTestWidget& w, bool v) { w.visible = v; }, Stored::Default(true))
            .String(
                "Caption", [](const TTestWidget& w) { return w.caption; },
                [](TTestWidget& w, const std::string& v) { w.caption = v; })
            .Object("Font", [](TTestWidget& w) { return &w.font; })
            .Collection("Entries", [](TTestWidget& w) { return &w.entries; })
            .Event("OnClick", &TTestWidget::OnClick)
            .Event("OnMouseDown", &TTestWidget::OnMouseDown)
            .Event("OnKeyPress", &TTestWidget::OnKeyPress)
            .Build();
    return table;
}

void TTestWidget::SetWidth(std::int32_t value)
{
    width_ = value;
    // Keeps what the state was at the moment the property was set, which can no longer be seen
    // once loading is over. A widget without an owner counts as having no loading root.
    loadingWhenWidthSet = InState(csLoading);
    rootLoadingWhenWidthSet = Owner() != nullptr && Owner()->InState(csLoading);
}

void TTestWidget::Loaded()
{
    // The suffix tells whether csLoading was still set when the hook ran.
    HookLog().push_back("Loaded " + Name() + (InState(csLoading) ? " loading" : ""));
}

TTestForm::TTestForm(TComponent* owner) : TComponent(owner)
{
    // The handlers capture this form, so they must not be called after it is gone. FormClick casts
    // its sender unchecked and therefore needs a TComponent.
    PublishMethod("FormClick", TNotifyEvent::Handler([this](TObject* sender) {
                      calls.push_back("FormClick " + static_cast<TComponent*>(sender)->Name());
                  }));
    PublishMethod("FormMouseDown", TMouseEvent::Handler([this](TObject*, TMouseButton button,
                                                               TShiftState, int x, int y) {
                      calls.push_back("FormMouseDown " + std::to_string(static_cast<int>(button)) +
                                      " " + std::to_string(x) + "," + std::to_string(y));
                  }));
    // The key comes by reference, so the caller sees it turned to 0.
    PublishMethod("FormKeyPress", TKeyPressEvent::Handler([](TObject*, char& key) { key = 0; }));
}

void TTestForm::Loaded()
{
    HookLog().push_back("Loaded " + Name() + (InState(csLoading) ? " loading" : ""));
}

void RegisterTestClasses()
{
    // The font and the items need no entry here: the font is a member of the widget, and the
    // collection is given its item class by its constructor.
    RegisterClass<TTestWidget>();
}

} // namespace zimbalo::test
