// Writing and reading window definitions with the test components: byte-exact
// layouts, stored rules, nested objects, collections, events bound by name, the
// loading state and Loaded().

#include "DefinitionBytes.h"
#include "TestComponents.h"
#include "common/Fails.h"
#include "common/TestBytes.h"

#include "base/Errors.h"
#include "toolkit/Reader.h"
#include "toolkit/ValueIO.h"
#include "toolkit/Writer.h"

#include <gtest/gtest.h>

#include <functional>

namespace zimbalo::test {
namespace {

// Writes components to definition bytes, reads them back, and compares both sides with layouts
// spelled out by hand. Written and Read wrap the writer and reader around a memory stream, and S,
// B and End build the expected bytes. The fixture registers the test classes, which the reader
// needs to make children by class name, and clears the shared HookLog that records the components'
// hooks. Later tests cover reading into a collection that already has items, and the published
// tables that decide which properties are written and in what order.
const std::string End = B({0x00});

// The bytes go into a string so they can be compared with, or joined to, pieces made by S and B.
std::string Written(TComponent& root)
{
    TMemoryStream stream;
    WriteComponent(stream, root);
    return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

// Errors from the reader pass through to the caller, which the failure tests rely on. The root
// must exist beforehand; the reader fills it and makes the children.
void Read(const std::string& bytes, TComponent& root, ReadOptions options = {})
{
    TMemoryStream stream(BytesOf(bytes));
    ReadComponent(stream, root, options);
}

class StreamingTest : public ::testing::Test {
protected:
    // The log is cleared here as well as in TearDown, since tests outside this fixture write to it
    // too.
    void SetUp() override
    {
        RegisterTestClasses();
        HookLog().clear();
    }
    void TearDown() override { HookLog().clear(); }

    // Form1 holding Button1 with every kind of property set away from its default.
    void BuildForm(TTestForm& form)
    {
        form.SetName("Form1");
        // Owned by the form, which frees it.
        auto* button = new TTestWidget(&form);
        button->SetName("Button1");
        button->SetWidth(75);
        // Zero is not the default for the color: an untouched widget writes no Color, while this
        // one must.
        button->color = 0;
        button->level = lvHigh;
        button->visible = false;
        button->caption = "OK";
        button->font.name = "Verdana";
        // One bit per style, at the position of its enumeration value; the definition holds the
        // names of the set bits instead.
        button->font.style = 1u << fsBold | 1u << fsStrikeOut;
        auto* first = static_cast<TTestItem*>(button->entries.Add());
        first->tag = 5;
        first->SetDisplayName("first");
        first->data = {1, 2, 3};
        // An empty name is not stored, so this item shows an entry without a Name.
        button->entries.Add()->SetDisplayName("");
        // A handler name with no function behind it is enough for writing, because the definition
        // holds just the name.
        button->OnClick = TNotifyEvent("FormClick", nullptr);
    }

    // The bytes expected for BuildForm's button. A kind byte stands before each value: 02 is a
    // one-byte integer, 07 an identifier, 06 a short string, 0B a set, 0E a collection and 0A
    // binary data with a four-byte length. Visible has 08 and nothing more, as that kind is itself
    // the value false. Font.Height is absent because BuildForm leaves it at its default. The last
    // two ends close the widget's properties and its children.
    std::string ButtonEntry()
    {
        return S("TTestWidget") + S("Button1") +           //
               S("Width") + B({0x02, 75}) +                //
               S("Color") + B({0x02, 0}) +                 //
               S("Level") + B({0x07}) + S("lvHigh") +      //
               S("Visible") + B({0x08}) +                  //
               S("Caption") + B({0x06}) + S("OK") +        //
               S("Font.Name") + B({0x06}) + S("Verdana") + //
               S("Font.Style") + B({0x0B}) + S("fsBold") + S("fsStrikeOut") + End + S("Entries") +
               B({0x0E}) + //
               B({0x01}) + S("Tag") + B({0x02, 5}) + S("Name") + B({0x06}) + S("first") +
               S("Data") + B({0x0A, 3, 0, 0, 0, 1, 2, 3}) + End + //
               B({0x01}) + S("Tag") + B({0x02, 0}) + End +        //
               End +                                              //
               S("OnClick") + B({0x07}) + S("FormClick") +        //
               End + End;
    }
};

TEST_F(StreamingTest, AnEmptyRootIsSignatureClassNameAndTwoEnds)
{
    TTestForm form;
    form.SetName("Form1");
    // One end is for the properties, the other for the children; both are there even when the
    // lists are empty.
    EXPECT_EQ(Written(form), "TPF0" + S("TTestForm") + S("Form1") + End + End);
}

TEST_F(StreamingTest, EveryKindIsWrittenInTableOrderByItsStoredRule)
{
    TTestForm form;
    BuildForm(form);
    EXPECT_EQ(Hex(BytesOf(Written(form))),
              Hex(BytesOf("TPF0" + S("TTestForm") + S("Form1") + End + ButtonEntry() + End)));
}

TEST_F(StreamingTest, DefaultsAreLeftOutAndTheDesignPositionComesLast)
{
    TTestForm form;
    auto* widget = new TTestWidget(&form);
    // Width and Entries appear though nothing was set: they are stored even when 0 or empty.
    const std::string defaults =
        S("TTestWidget") + S("") + S("Width") + B({0x02, 0}) + S("Entries") + B({0x0E, 0});
    // The three ends close the widget's properties, the widget's children and the form's children.
    EXPECT_EQ(Written(form), "TPF0" + S("TTestForm") + S("") + End + defaults + End + End + End);

    widget->SetTag(-2);
    // The position is written as Left and Top behind the table's own properties. Tag -2 becomes
    // the single byte FE.
    widget->SetDesignPosition(96, 16);
    EXPECT_EQ(Written(form), "TPF0" + S("TTestForm") + S("") + End + S("TTestWidget") + S("") +
                                 S("Tag") + B({0x02, 0xFE}) + S("Width") + B({0x02, 0}) +
                                 S("Entries") + B({0x0E, 0}) + S("Left") + B({0x02, 96}) +
                                 S("Top") + B({0x02, 16}) + End + End + End);
}

TEST_F(StreamingTest, IntegersTakeTheSmallestForm)
{
    struct Case {
        std::int64_t value;
        std::string bytes;
    };
    // The values sit on both sides of each signed limit. 127 fits one byte and 128 needs two; -129
    // is FF7F in two bytes, stored low byte first as 7F FF.
    const Case cases[] = {
        {0, "02 00"},
        {127, "02 7F"},
        {-128, "02 80"},
        {128, "03 80 00"},
        {-129, "03 7F FF"},
        {32767, "03 FF 7F"},
        {-32768, "03 00 80"},
        {32768, "04 00 80 00 00"},
        {1003134, "04 7E 4E 0F 00"},
        {-2147483648LL, "04 00 00 00 80"},
        {2147483647, "04 FF FF FF 7F"},
    };
    for (const Case& c : cases) {
        TMemoryStream stream;
        ValueOutput(stream).WriteInteger(c.value);
        EXPECT_EQ(Hex(stream.Bytes()), c.bytes) << c.value;
        // Writing left the position at the end, so reading has to start over from 0.
        stream.SetPosition(0);
        ValueInput input(stream);
        // The kind byte is read first and handed on, since it tells how many bytes the integer
        // takes.
        EXPECT_EQ(input.ReadIntegerOf(input.ReadValueType()), c.value);
    }
    TMemoryStream stream;
    // 2147483648 is one more than four signed bytes can hold, and it must be refused and not cut.
    EXPECT_THROW(ValueOutput(stream).WriteInteger(2147483648LL), EWriteError);
}

TEST_F(StreamingTest, StringsOver255BytesAreLongStrings)
{
    TMemoryStream shortStream;
    // 255 is the most one length byte can say: 1 kind byte + 1 length byte + 255 characters = 257.
    ValueOutput(shortStream).WriteString(std::string(255, 'x'));
    EXPECT_EQ(Hex(shortStream.Bytes().first(2)), "06 FF");
    EXPECT_EQ(shortStream.Size(), 257);

    TMemoryStream longStream;
    // One character more needs the four-byte length, 256 being 00 01 00 00: 1 + 4 + 256 = 261.
    ValueOutput(longStream).WriteString(std::string(256, 'x'));
    EXPECT_EQ(Hex(longStream.Bytes().first(5)), "0C 00 01 00 00");
    EXPECT_EQ(longStream.Size(), 261);

    TTestForm form;
    auto* widget = new TTestWidget(&form);
    widget->caption = std::string(300, 'c');
    TTestForm copy;
    // The same choice seen through a property: Caption is written as a long string and must come
    // back whole.
    Read(Written(form), copy);
    EXPECT_EQ(static_cast<TTestWidget*>(copy.Components(0))->caption, std::string(300, 'c'));
}

TEST_F(StreamingTest, ReadingRestoresEveryPropertyAndWritesBackTheSameBytes)
{
    TTestForm form;
    BuildForm(form);
    const std::string bytes = Written(form);

    TTestForm copy;
    // The copy has no name before this; it takes Form1 from the root's entry.
    Read(bytes, copy);
    EXPECT_EQ(copy.Name(), "Form1");
    ASSERT_EQ(copy.ComponentCount(), 1);
    auto* button = dynamic_cast<TTestWidget*>(copy.FindComponent("Button1"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Width(), 75);
    EXPECT_EQ(button->color, 0);
    EXPECT_EQ(button->level, lvHigh);
    EXPECT_FALSE(button->visible);
    EXPECT_EQ(button->caption, "OK");
    EXPECT_EQ(button->font.name, "Verdana");
    // The height was not in the bytes, so this is the value the new widget started with.
    EXPECT_EQ(button->font.height, 11);
    EXPECT_EQ(button->font.style, 1u << fsBold | 1u << fsStrikeOut);
    ASSERT_EQ(button->entries.Count(), 2);
    auto* first = static_cast<TTestItem*>(button->entries.Items(0));
    EXPECT_EQ(first->name, "first");
    EXPECT_EQ(first->tag, 5);
    EXPECT_EQ(first->data, (std::vector<std::uint8_t>{1, 2, 3}));
    // Stored without a name: keeps the one its collection gave it.
    EXPECT_EQ(static_cast<TTestItem*>(button->entries.Items(1))->name, "Item1");
    EXPECT_EQ(button->GetParentComponent(), &copy);

    // Reading left the name Item1 on the second item. Unless it is emptied again, a Name would be
    // written that the first bytes do not have.
    button->entries.Items(1)->SetDisplayName("");
    EXPECT_EQ(Written(copy), bytes);
}

TEST_F(StreamingTest, EventsAreBoundToTheRootsHandlersByName)
{
    // formclick is in lower case on purpose: the handler must be found without regard to case.
    const std::string bytes = "TPF0" + S("TTestForm") + S("Form1") + End + S("TTestWidget") +
                              S("Pad") + S("OnClick") + B({0x07}) + S("formclick") +
                              S("OnMouseDown") + B({0x07}) + S("FormMouseDown") + S("OnKeyPress") +
                              B({0x07}) + S("FormKeyPress") + End + End + End;
    TTestForm form;
    Read(bytes, form);
    auto* pad = static_cast<TTestWidget*>(form.FindComponent("Pad"));
    pad->OnClick(pad);
    pad->OnMouseDown(pad, TMouseButton::mbRight, ssShift, 3, 4);
    char key = 'a';
    // The key is passed by reference, so the handler can change it; here it comes back as 0.
    pad->OnKeyPress(pad, key);
    EXPECT_EQ(form.calls, (std::vector<std::string>{"FormClick Pad", "FormMouseDown 1 3,4"}));
    EXPECT_EQ(key, 0);
    // The name is kept as the definition spelled it, not as the root declares its handler.
    EXPECT_EQ(pad->OnClick.HandlerName(), "formclick");
}

TEST_F(StreamingTest, UnknownOrMisshapenHandlersFailTheReading)
{
    struct Case {
        std::string event;
        std::string handler;
        std::string message;
    };
    // The first case names no handler at all. The other two name real ones whose parameters do not
    // fit the event, which is reported as a bad value and not as a missing method.
    const Case cases[] = {
        {"OnClick", "Nope", "Method 'Nope' not found"},
        {"OnClick", "FormMouseDown", "Invalid property value"},
        {"OnMouseDown", "FormClick", "Invalid property value"},
    };
    for (const Case& c : cases) {
        const std::string bytes = "TPF0" + S("TTestForm") + S("") + End + S("TTestWidget") + S("") +
                                  S(c.event) + B({0x07}) + S(c.handler) + End + End + End;
        TTestForm form;
        EXPECT_TRUE(FailsWith<EReadError>([&] { Read(bytes, form); }, c.message)) << c.handler;
        // The widget was already made when its event failed, so the reader has to take it out
        // again.
        EXPECT_EQ(form.ComponentCount(), 0);
    }
}

TEST_F(StreamingTest, UnboundHandlersCanBeKeptByName)
{
    // Width and Entries are included because the writer puts them out in any case; without them
    // the comparison at the end could not match.
    const std::string bytes = "TPF0" + S("TTestForm") + S("") + End + S("TTestWidget") + S("") +
                              S("Width") + B({0x02, 0}) + S("Entries") + B({0x0E, 0}) +
                              S("OnClick") + B({0x07}) + S("Nope") + End + End + End;
    TTestForm form;
    Read(bytes, form, ReadOptions{.keepUnboundHandlers = true});
    auto* widget = static_cast<TTestWidget*>(form.Components(0));
    // The event counts as empty although it holds a name, so code that tests it before a call
    // skips it.
    EXPECT_FALSE(widget->OnClick);
    widget->OnClick(widget); // unbound: nothing happens
    // The name survives the reading, so writing the form again does not lose the binding.
    EXPECT_EQ(Written(form), bytes);
}

TEST_F(StreamingTest, EverythingReadIsLoadingUntilTheEndThenLoadedRunsInOrder)
{
    // Both widgets store a Width because the flags checked below are taken when the width is set.
    const std::string bytes = "TPF0" + S("TTestForm") + S("Form1") + End + //
                              S("TTestWidget") + S("A") + S("Width") + B({0x02, 1}) + End + End +
                              S("TTestWidget") + S("B") + S("Width") + B({0x02, 2}) + End + End +
                              End;
    TTestForm form;
    Read(bytes, form);
    for (const char* name : {"A", "B"}) {
        auto* widget = static_cast<TTestWidget*>(form.FindComponent(name));
        // The widget and its root must both be in the loading state at that moment, so that a
        // setter can tell a stored value from a later change.
        EXPECT_TRUE(widget->loadingWhenWidthSet) << name;
        EXPECT_TRUE(widget->rootLoadingWhenWidthSet) << name;
        EXPECT_FALSE(widget->InState(csLoading)) << name;
    }
    EXPECT_FALSE(form.InState(csLoading));
    // The root comes first, then the children in the order of the definition.
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"Loaded Form1", "Loaded A", "Loaded B"}));
}

TEST_F(StreamingTest, AFailedReadingFreesWhatItMadeAndCallsNoLoaded)
{
    // A is complete and correct; the unknown Height comes in B. Both must go, not just the one
    // that failed.
    const std::string bytes = "TPF0" + S("TTestForm") + S("Form1") + End + //
                              S("TTestWidget") + S("A") + End + End +      //
                              S("TTestWidget") + S("B") + S("Height") + B({0x02, 2}) + End + End +
                              End;
    TTestForm form;
    // Made before the reading and therefore not the reader's to free: it has to outlive the
    // failure.
    auto* kept = new TTestWidget(&form);
    kept->SetName("Kept");
    EXPECT_TRUE(
        FailsWith<EReadError>([&] { Read(bytes, form); }, "Property Height does not exist"));
    ASSERT_EQ(form.ComponentCount(), 1);
    EXPECT_EQ(form.Components(0), kept);
    EXPECT_FALSE(form.InState(csLoading));
    // Not even A, which had been read to its end, may have been told that it is loaded.
    EXPECT_TRUE(HookLog().empty());
}

TEST_F(StreamingTest, ChildNamesMustBeUniqueAndClassesKnown)
{
    struct Case {
        std::string children;
        std::string message;
    };
    // Used twice in the first case, so the second widget meets a name its owner already has.
    const std::string widget = S("TTestWidget") + S("Button1") + End + End;
    const Case cases[] = {
        {widget + widget, "A component named Button1 already exists"},
        {S("TNope") + S("X") + End + End, "Class TNope not found"},
        {S("TTestWidget") + S("9x") + End + End, "'9x' is not a valid component name"},
    };
    for (const Case& c : cases) {
        TTestForm form;
        // The common base Exception is enough here, as the message tells the causes apart.
        EXPECT_TRUE(FailsWith<Exception>(
            [&] { Read("TPF0" + S("TTestForm") + S("") + End + c.children + End, form); },
            c.message));
        EXPECT_EQ(form.ComponentCount(), 0);
    }
}

TEST_F(StreamingTest, AChildEntryInsideAnotherGetsItAsParentAndTheRootAsOwner)
{
    // Inner's entry stands after the end of Panel's properties and before the end of Panel's
    // children, and that place is what makes it a child of Panel.
    const std::string bytes = "TPF0" + S("TTestForm") + S("") + End +     //
                              S("TTestWidget") + S("Panel") + End +       //
                              S("TTestWidget") + S("Inner") + End + End + //
                              End + End;
    TTestForm form;
    Read(bytes, form);
    // Found directly through the form, because the form owns nested widgets too; Panel is merely
    // the parent.
    auto* inner = static_cast<TTestWidget*>(form.FindComponent("Inner"));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->Owner(), &form);
    EXPECT_EQ(inner->GetParentComponent(), form.FindComponent("Panel"));
}

// A widget read as the root, so that its collection already holds items.
class CollectionReadingTest : public StreamingTest {
protected:
    // The ends close the collection, the widget's properties and the widget's children. The
    // entries passed in must therefore bring the end of each item but not that of the list.
    std::string RootWithEntries(const std::string& entries)
    {
        return "TPF0" + S("TTestWidget") + S("") + S("Entries") + B({0x0E}) + entries + End + End +
               End;
    }
};

TEST_F(CollectionReadingTest, AnEmptyStoredListLeavesTheItemsAlone)
{
    TTestWidget root(nullptr);
    root.entries.Add();
    // The definition has Entries with no item in it, and that must not be taken as an order to
    // empty the collection.
    Read(RootWithEntries(""), root);
    EXPECT_EQ(root.entries.Count(), 1);
}

TEST_F(CollectionReadingTest, StoredItemsReplaceTheOldOnesInsideOneBracket)
{
    TTestWidget root(nullptr);
    root.entries.Add();
    root.entries.Add();
    // The two calls of Add have logged their own hooks, which are not part of what is checked.
    HookLog().clear();
    // Two items against the two old ones, so the count alone would not show a replacement; the
    // names, data and log do. The tag 03 00 01 is a two-byte integer, 256.
    Read(RootWithEntries(B({0x01}) + S("Name") + B({0x06}) + S("menu") + S("Data") +
                         B({0x0A, 2, 0, 0, 0, 0xAB, 0xCD}) + End + //
                         B({0x01}) + S("Tag") + B({0x03, 0x00, 0x01}) + End),
         root);
    ASSERT_EQ(root.entries.Count(), 2);
    auto* menu = static_cast<TTestItem*>(root.entries.Items(0));
    EXPECT_EQ(menu->name, "menu");
    EXPECT_EQ(menu->data, (std::vector<std::uint8_t>{0xAB, 0xCD}));
    EXPECT_EQ(static_cast<TTestItem*>(root.entries.Items(1))->tag, 256);
    // The old items went first (last first); the new ones were named by the hook.
    const std::vector<std::string> expected = {"Item freed 1",
                                               "Item freed 0",
                                               "Item constructed 2",
                                               "SetItemName Item2 at 0",
                                               "AfterConstruction Item2",
                                               "Data at 0 of 2",
                                               "Item constructed 3",
                                               "SetItemName Item3 at 1",
                                               "AfterConstruction Item3",
                                               "Update nil",
                                               "Loaded "};
    // The new items are numbered 2 and 3: the count goes on although 0 and 1 are gone. There is a
    // single Update after both items, not one for each. Loaded ends in a blank because the root
    // has no name.
    EXPECT_EQ(HookLog(), expected);
}

TEST_F(CollectionReadingTest, ItemPropertiesAreCheckedLikeAnyOther)
{
    struct Case {
        std::string item;
        std::string message;
    };
    // The third case claims 9 bytes of data, but just 5 are left: the 1 and four ends.
    const Case cases[] = {
        {S("Size") + B({0x02, 1}), "Property Size does not exist"},
        {S("Data") + B({0x06}) + S("x"), "Invalid property value"},
        {S("Data") + B({0x0A, 9, 0, 0, 0, 1}), "Stream read error"},
        {S("Tag") + B({0x06}) + S("x"), "Invalid property value"},
    };
    for (const Case& c : cases) {
        TTestWidget root(nullptr);
        EXPECT_TRUE(FailsWith<EReadError>(
            [&] { Read(RootWithEntries(B({0x01}) + c.item + End), root); }, c.message));
        // The update bracket opened for the items must be closed on the failing path too, or the
        // collection would stay in its updating state.
        EXPECT_EQ(root.entries.UpdateCount(), 0);
        EXPECT_FALSE(root.InState(csLoading));
    }
}

} // namespace
} // namespace zimbalo::test

namespace zimbalo::test {
namespace {

TEST(PublishedTable, StoredRulesDecideWhatIsWritten)
{
    // Four entries publish the same width under different rules, so one value shows how the rules
    // part.
    const PropertyTable table =
        Publisher<TTestWidget>(PropertyTable())
            .Integer("Always", &TTestWidget::Width, &TTestWidget::SetWidth, Stored::Always())
            .Integer("Never", &TTestWidget::Width, &TTestWidget::SetWidth, Stored::Never())
            .Integer("Default", &TTestWidget::Width, &TTestWidget::SetWidth, Stored::Default(3))
            .Integer("Wide", &TTestWidget::Width, &TTestWidget::SetWidth,
                     Stored::If<TTestWidget>([](const TTestWidget& w) { return w.Width() > 10; }))
            .String(
                "Caption", [](const TTestWidget& w) { return w.caption; },
                [](TTestWidget& w, const std::string& v) { w.caption = v; })
            .Event("OnClick", &TTestWidget::OnClick)
            .Build();
    // Walks the table in its own order and joins the names of the entries that would be written,
    // with a blank after each.
    const auto stored = [&table](TTestWidget& widget) {
        std::string names;
        for (const PropInfo& info : table.Entries()) {
            if (info.IsStored(widget)) {
                names += info.name + " ";
            }
        }
        return names;
    };
    TTestWidget widget(nullptr);
    widget.SetWidth(3);
    // Width 3 equals the default and is not over 10. The caption is empty and the event unset, so
    // they are left out without a rule being given.
    EXPECT_EQ(stored(widget), "Always ");
    widget.SetWidth(11);
    widget.caption = "x";
    widget.OnClick = TNotifyEvent("Handler", nullptr);
    // 11 differs from 3 and is over 10, so Default and Wide join in. The event is stored for its
    // name alone, and Never stays out whatever the value.
    EXPECT_EQ(stored(widget), "Always Default Wide Caption OnClick ");
    // The search ignores case and returns the table's own entry, here the fourth one added.
    EXPECT_EQ(table.Find("wide"), &table.Entries()[3]);
    EXPECT_EQ(table.Find("Height"), nullptr);
}

TEST(PublishedTable, RepublishingANameReplacesItInPlace)
{
    // Starts from the widget's full table and publishes Width a second time under another rule.
    PropertyTable table =
        Publisher<TTestWidget>(TTestWidget(nullptr).Published())
            .Integer("Width", &TTestWidget::Width, &TTestWidget::SetWidth, Stored::Default(0))
            .Build();
    const PropertyTable& original = TTestWidget(nullptr).Published();
    // An equal size shows that nothing was appended, and Width at index 1 that the order of
    // writing is kept.
    ASSERT_EQ(table.Entries().size(), original.Entries().size());
    EXPECT_EQ(table.Entries()[1].name, "Width");
    // The later rule wins: with Default(0) a width of 0 would be left out, whereas the widget's
    // own table writes it.
    EXPECT_EQ(table.Entries()[1].stored.GetRule(), Stored::Rule::Default);
}

} // namespace
} // namespace zimbalo::test
