// What `zimbalo-form build` makes of the shapes a text form can take: the store is
// read as the program reads it, and each file goes into the item it is written in.

#include "FormToolFixture.h"

#include <algorithm>
#include <utility>

namespace zimbalo::form_test {
namespace {

// Feeds small text stores to the build command and checks the binary through the tool's other
// commands, or checks the error when the build must fail. Item and List compose the text, and the
// fixture writes the four pictures that the LoadFrom lines name. Successful builds are read back
// in two ways: extract gives the content of an item, and ItemNames takes the names and their order
// from a dump. Failed builds must exit with 1 and leave the target absent or as it was.
class FormBuildTest : public FormToolFixture {
protected:
    void SetUp() override
    {
        FormToolFixture::SetUp();
        const char* const files[] = {"a.bmp", "b.bmp", "c.bmp", "d.bmp"};
        // Seeds start at 1, hence the index seed - 1. The size argument differs for each file
        // (500, 1000, 1500, 2000), so that a picture in the wrong item can be noticed.
        for (std::uint32_t seed = 1; seed <= 4; ++seed) {
            WriteBytes(Path(files[seed - 1]), Picture(500 * seed, seed));
        }
    }

    // The store's item names in order, as the dump shows them.
    std::vector<std::string> ItemNames(const fs::path& binary)
    {
        const Outcome dumped = Run({"dump", binary.string()});
        EXPECT_EQ(dumped.exitCode, 0) << dumped.err;
        std::vector<std::string> names;
        // The indent is part of the key, so a name at a shallower level does not match, nor does a
        // property whose name merely ends in Name.
        const std::string key = "      Name = '";
        for (std::size_t at = dumped.out.find(key); at != std::string::npos;
             at = dumped.out.find(key, at + 1)) {
            // The name runs up to the next quote, so this suits names without quotes, as used
            // here. For 'c' the key takes 14 characters and the name is the one after them.
            const std::size_t start = at + key.size();
            names.push_back(dumped.out.substr(start, dumped.out.find('\'', start) - start));
        }
        return names;
    }
};

// Without loadFrom the item gets no LoadFrom line, and the tests expect its content to be empty.
std::string Item(const std::string& name, const std::string& loadFrom = "")
{
    return "    item\n      Name = '" + name + "'\n" +
           (loadFrom.empty() ? std::string() : "      LoadFrom = '" + loadFrom + "'\n") +
           "    end\n";
}

// Yields one whole StoredItems property. Joining several results repeats the property within one
// object, which is what the cases below are about.
std::string List(const std::vector<std::string>& items)
{
    std::string list = "  StoredItems = <\n";
    for (const std::string& item : items) {
        list += item;
    }
    return list + "  >\n";
}

// The last list that has items wins, and its files go by position in that list. In the last case
// b.bmp and c.bmp belong to items 0 and 1 of a list that is replaced, so d and e must come out
// empty while f gets d.bmp. An empty list or nil after a list changes nothing.
TEST_F(FormBuildTest, EachFileGoesIntoTheItemItIsWrittenIn)
{
    const struct {
        const char* what;
        std::string lists;
        std::vector<std::pair<std::string, std::string>> items; // name, file ("" = empty)
    } cases[] = {
        {"a second list replaces the first",
         List({Item("a", "a.bmp"), Item("b", "b.bmp")}) + List({Item("c", "c.bmp")}),
         {{"c", "c.bmp"}}},
        {"a shorter second list without files",
         List({Item("a", "a.bmp"), Item("b", "b.bmp")}) + List({Item("c")}),
         {{"c", ""}}},
        {"files only in the second list",
         List({Item("a"), Item("b"), Item("c")}) + List({Item("d", "d.bmp"), Item("e")}),
         {{"d", "d.bmp"}, {"e", ""}}},
        {"an empty second list keeps the items",
         List({Item("a", "a.bmp"), Item("b", "b.bmp")}) + "  StoredItems = <>\n",
         {{"a", "a.bmp"}, {"b", "b.bmp"}}},
        {"nil keeps the items",
         List({Item("a"), Item("b", "b.bmp")}) + "  StoredItems = nil\n",
         {{"a", ""}, {"b", "b.bmp"}}},
        {"three lists, the middle one with files",
         List({Item("a", "a.bmp")}) + List({Item("b", "b.bmp"), Item("c", "c.bmp")}) +
             List({Item("d"), Item("e"), Item("f", "d.bmp")}),
         {{"d", ""}, {"e", ""}, {"f", "d.bmp"}}},
    };
    for (const auto& c : cases) {
        WriteText(Path("store.txt"), "object Grafika: TDane\n" + c.lists + "end\n");
        const Outcome built =
            Run({"build", Path("store.txt").string(), Path("store.bin").string()});
        ASSERT_EQ(built.exitCode, 0) << c.what << ": " << built.err;
        std::vector<std::string> names;
        for (const auto& [name, file] : c.items) {
            names.push_back(name);
            const Outcome extracted =
                Run({"extract", Path("store.bin").string(), name, Path("out").string()});
            // Stops the whole test, since comparing `out` after a failed extraction could read the
            // file of an earlier item.
            ASSERT_EQ(extracted.exitCode, 0) << c.what << ": " << extracted.err;
            // `out` is reused, so an item without a file must really write an empty one over the
            // previous picture.
            EXPECT_EQ(ReadBytes(Path("out")), file.empty() ? Bytes{} : ReadBytes(Path(file)))
                << c.what << ": " << name;
        }
        // Comparing the full list also catches items left over from a replaced list, which
        // extracting by name would not show.
        EXPECT_EQ(ItemNames(Path("store.bin")), names) << c.what;
    }
}

// A wrong value fails the build whether it stands before or after a valid list.
TEST_F(FormBuildTest, OtherShapesFailWithOneClearLine)
{
    const std::pair<std::string, std::string> cases[] = {
        {"  StoredItems = 5\n" + List({Item("a", "a.bmp")}),
         "store Grafika: Invalid property value"},
        {List({Item("a", "a.bmp")}) + "  StoredItems = 'b.bmp'\n",
         "store Grafika: Invalid property value"},
        {List({Item("a", "a.bmp")}) + "  StoredItems = (1 2)\n",
         "store Grafika: Invalid property value"},
        // Its items' files would have no store to go to.
        {List({Item("a")}) + "  object Inner: TDane\n" + List({Item("b", "b.bmp")}) + "  end\n",
         "store Grafika: holds the object 'Inner'; a store holds no objects"},
    };
    for (const auto& [body, expected] : cases) {
        WriteText(Path("store.txt"), "object Grafika: TDane\n" + body + "end\n");
        const Outcome built =
            Run({"build", Path("store.txt").string(), Path("store.bin").string()});
        EXPECT_EQ(built.exitCode, 1) << body;
        // Searched for rather than compared whole, so the line may hold other text around the
        // message.
        EXPECT_NE(built.err.find(expected), std::string::npos) << built.err;
        // Exactly one line break means exactly one line of error output.
        EXPECT_EQ(std::count(built.err.begin(), built.err.end(), '\n'), 1) << built.err;
        EXPECT_FALSE(fs::exists(Path("store.bin")));
    }
}

TEST_F(FormBuildTest, AStoreItsReaderWouldRefuseIsNotWritten)
{
    // An empty name is not written; read back, the item takes DaneItem1 itself.
    for (const std::string& second : {std::string("Name = 'DaneItem1'"), std::string("Tag = 1")}) {
        // The first item has an empty name in both rounds; the second is either named DaneItem1
        // outright or has no Name line. Both must end in the same error, which says that the data
        // name already exists.
        WriteText(Path("store.txt"),
                  "object Grafika: TDane\n  StoredItems = <\n    item\n      Name = ''\n"
                  "    end\n    item\n      " +
                      second + "\n    end>\nend\n");
        // An existing target shows that a refused build leaves the old content in place, not just
        // that it creates no file.
        WriteText(Path("store.bin"), "old");
        const Outcome built =
            Run({"build", Path("store.txt").string(), Path("store.bin").string()});
        EXPECT_EQ(built.exitCode, 1) << second;
        EXPECT_NE(built.err.find("store Grafika, read back: Taka nazwa danych już istnieje"),
                  std::string::npos)
            << built.err;
        EXPECT_EQ(ReadText(Path("store.bin")), "old");
    }
}

} // namespace
} // namespace zimbalo::form_test
