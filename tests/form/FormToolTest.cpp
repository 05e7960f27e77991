// zimbalo-form as the build runs it: text to binary and back without a byte
// changed, files taken back out, and one clear line for every bad input.

#include "FormToolFixture.h"

#include <algorithm>

namespace zimbalo::form_test {
namespace {

// Adds the one input that the tests below share: a window text and the five files it loads.
class FormToolTest : public FormToolFixture {
protected:
    // A window with other objects around a store of five items, one per setting.
    void WriteWindow()
    {
        // The sizes add up to the OriginalSize that the dump test expects. Each file has its own
        // seed, so min_0 and min_1 differ although they are equally long, and mixing them up would
        // show.
        WriteBytes(Path("okno2.bmp"), Picture(120000, 1));
        WriteBytes(Path("skin/min_0.bmp"), Picture(9030, 2));
        WriteBytes(Path("skin/min_1.bmp"), Picture(9030, 3));
        WriteBytes(Path("zam_0.bmp"), Picture(10050, 4));
        WriteBytes(Path("raw.bin"), Picture(300, 5));
        // The LoadFrom names are relative to the folder of this text. The items cover clMax,
        // clFastest, clNone and no Compression at all, an event and a Tag, a FileName that differs
        // from the loaded file, and a last item with a name but no data. The properties and the
        // label after the store show whether reading goes on correctly behind it.
        WriteText(Path("window.txt"), "object Brenvik: TBrenvik\n"
                                      "  Left = 0\n"
                                      "  Caption = 'Zimbalo'\n"
                                      "  Color = -16777201\n"
                                      "  Font.Style = [fsBold]\n"
                                      "  OnCreate = FormCreate\n"
                                      "  object Grafika: TDane\n"
                                      "    StoredItems = <\n"
                                      "      item\n"
                                      "        Compression = clMax\n"
                                      "        Name = 'menu'\n"
                                      "        LoadFrom = 'okno2.bmp'\n"
                                      "      end\n"
                                      "      item\n"
                                      "        Name = 'min0'\n"
                                      "        LoadFrom = 'skin/min_0.bmp'\n"
                                      "      end\n"
                                      "      item\n"
                                      "        OnAfterLoad = Loaded1\n"
                                      "        Compression = clFastest\n"
                                      "        Tag = 4\n"
                                      "        Name = 'min1'\n"
                                      "        FileName = 'other.bmp'\n"
                                      "        LoadFrom = 'skin/min_1.bmp'\n"
                                      "      end\n"
                                      "      item\n"
                                      "        Name = 'zam0'\n"
                                      "        LoadFrom = 'zam_0.bmp'\n"
                                      "      end\n"
                                      "      item\n"
                                      "        Compression = clNone\n"
                                      "        Name = 'raw'\n"
                                      "        FileSize = 300\n"
                                      "        LoadFrom = 'raw.bin'\n"
                                      "      end\n"
                                      "      item\n"
                                      "        Name = 'empty'\n"
                                      "      end>\n"
                                      "    Left = 96\n"
                                      "    Top = 16\n"
                                      "  end\n"
                                      "  object Calc: TLabel\n"
                                      "    Caption = '0'\n"
                                      "  end\n"
                                      "end\n");
    }
};

// Checks that a dump loses nothing: the text it prints must build into the very bytes it was made
// from.
TEST_F(FormToolTest, BuildDumpBuildGivesTheSameBytes)
{
    WriteWindow();
    const Outcome built = Run({"build", Path("window.txt").string(), Path("window.bin").string()});
    // An assertion, since the later steps need the file this one makes; the tool's own message is
    // shown on failure.
    ASSERT_EQ(built.exitCode, 0) << built.err;
    EXPECT_EQ(built.err, "");
    const Outcome dumped = Run({"dump", Path("window.bin").string()});
    ASSERT_EQ(dumped.exitCode, 0) << dumped.err;
    WriteText(Path("again/window.txt"), dumped.out); // no pictures beside it: hex only
    const Outcome rebuilt =
        Run({"build", Path("again/window.txt").string(), Path("again/window.bin").string()});
    ASSERT_EQ(rebuilt.exitCode, 0) << rebuilt.err;
    // Compares the two binaries and not the texts, because the dump is worded differently from
    // window.txt: it has no LoadFrom, and it writes out values that the text left to their
    // defaults.
    EXPECT_EQ(ReadBytes(Path("again/window.bin")), ReadBytes(Path("window.bin")));
}

TEST_F(FormToolTest, TheDumpShowsWhatTheComponentMade)
{
    WriteWindow();
    ASSERT_EQ(Run({"build", Path("window.txt").string(), Path("window.bin").string()}).exitCode, 0);
    const std::string text = Run({"dump", Path("window.bin").string()}).out;
    // Each string is searched for by itself, so the order of the lines is checked only inside
    // strings that span several. In the raw item 300 is 0x012C, stored low byte first as 2C010000.
    // Its Size is also 300, so the four length bytes are not counted. The item without data has
    // the ratio '100%', without decimals.
    for (const char* line : {
             "  Caption = 'Zimbalo'\n",
             "    OriginalSize = 148410\n", // 120000 + 9030 + 9030 + 10050 + 300
             "        Compression = clMax\n",
             "        Compression = clDefault\n", // written out although not stored
             "        FileName = 'min_0.bmp'\n",  // the last part of LoadFrom
             "        FileName = 'other.bmp'\n",  // as written
             "        FileSize = 9030\n",
             "        OnAfterLoad = Loaded1\n",
             "        Compression = clNone\n",
             "        FileSize = 300\n",
             "        Size = 300\n",
             "        Ratio = '100.00%'\n",
             "        StoredItem = {\n          2C010000424D", // L = 300, then "BM"
             "        Name = 'empty'\n        FileSize = 0\n        Size = 0\n        Ratio = "
             "'100%'\n",
             "    Left = 96\n",
         }) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
    // The binary holds the bytes of the files and not where they came from, so no LoadFrom may
    // come back.
    EXPECT_EQ(text.find("LoadFrom"), std::string::npos);
}

TEST_F(FormToolTest, ExtractGivesEachFileBack)
{
    WriteWindow();
    ASSERT_EQ(Run({"build", Path("window.txt").string(), Path("window.bin").string()}).exitCode, 0);
    // "MENU" and "Min1" are written in another case than in the window text, so extract has to
    // find names regardless of case.
    const std::pair<const char*, const char*> items[] = {
        {"MENU", "okno2.bmp"}, {"min0", "skin/min_0.bmp"}, {"Min1", "skin/min_1.bmp"},
        {"zam0", "zam_0.bmp"}, {"raw", "raw.bin"},
    };
    for (const auto& [name, file] : items) {
        // Each extract writes to the same out.bmp, so it must replace the old file whole: after
        // the 120000 bytes of menu, the 9030 of min0 would otherwise keep a tail.
        const Outcome outcome =
            Run({"extract", Path("window.bin").string(), name, Path("out.bmp").string()});
        ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
        EXPECT_EQ(ReadBytes(Path("out.bmp")), ReadBytes(Path(file))) << name;
    }
    // out.bmp still holds the 300 bytes of raw here, so an item without data must leave an empty
    // file and not skip the writing.
    ASSERT_EQ(
        Run({"extract", Path("window.bin").string(), "empty", Path("out.bmp").string()}).exitCode,
        0);
    EXPECT_EQ(ReadBytes(Path("out.bmp")), Bytes{});
}

// Prepares binaries broken in different ways, then runs a table of bad calls. Each must exit with
// 1, print one line that names the cause, and leave no output file.
TEST_F(FormToolTest, BadInputsGiveOneLineAndNoOutput)
{
    WriteWindow();
    ASSERT_EQ(Run({"build", Path("window.txt").string(), Path("window.bin").string()}).exitCode, 0);
    const std::string window = ReadText(Path("window.txt"));
    // Wraps item properties in a store small enough to read at a glance. The text may also close
    // the item and open another, as the case with the names 'a' and 'A' does.
    const auto store = [](const std::string& item) {
        return "object Grafika: TDane\n  StoredItems = <\n    item\n" + item + "\n    end>\nend\n";
    };
    Bytes damaged = ReadBytes(Path("window.bin"));
    // 78 DA is the zlib header for the best compression, so the search finds the stream of the
    // clMax item, 'menu'. The bytes go through a string because that has a search for byte
    // sequences.
    const std::size_t zlibAt = std::string(damaged.begin(), damaged.end()).find("\x78\xDA");
    ASSERT_NE(zlibAt, std::string::npos);
    // XOR with a value other than zero is sure to change the byte. It lies inside the compressed
    // data, so the definition around it still reads well and the error appears only when the item
    // is unpacked.
    damaged[zlibAt + 200] ^= 0x5A;
    WriteBytes(Path("damaged.bin"), damaged);
    Bytes truncated = ReadBytes(Path("window.bin"));
    // Half of the file ends in the middle of the definition.
    truncated.resize(truncated.size() / 2);
    WriteBytes(Path("truncated.bin"), truncated);
    WriteText(Path("garbage.bin"), "not a definition");
    Bytes cut = ReadBytes(Path("window.bin"));
    // 04 is the length byte in front of the name. The escape ends there because m is not a hex
    // digit.
    const std::size_t min0At = std::string(cut.begin(), cut.end()).find("\x04min0");
    ASSERT_NE(min0At, std::string::npos);
    cut.resize(min0At + 100); // inside the item's payload
    WriteBytes(Path("cut.bin"), cut);

    // The names "bad.txt" and "o" are short forms that the loop turns into paths in the test's
    // folder. An item without a name is reported as 'DaneItem1', though its index is 0. The case
    // with both LoadFrom and StoredItem names a file that exists, so the conflict is the only
    // possible cause. In cut.bin the item 'menu' is complete, yet extracting it fails on item 1,
    // so the store is read whole before an item is taken from it.
    const struct {
        std::string text; // written to bad.txt when not empty
        std::vector<std::string> args;
        const char* expected; // a part of the one line
    } cases[] = {
        {"", {"build", Path("missing.txt").string(), Path("o").string()}, "cannot read"},
        {"object A: TDane\n  Ratio = 'open\nend\n",
         {"build", "bad.txt", "o"},
         "Line 2: Unterminated string"},
        {store("LoadFrom = 'nothere.bmp'"),
         {"build", "bad.txt", "o"},
         "store Grafika, item 0 'DaneItem1': cannot read"},
        {store("LoadFrom = '/etc/passwd'"), {"build", "bad.txt", "o"}, "absolute"},
        {store("LoadFrom = '../okno2.bmp'"), {"build", "bad.txt", "o"}, "leaves the text's folder"},
        {store("LoadFrom = 'skin/../../x'"), {"build", "bad.txt", "o"}, "leaves the text's folder"},
        {store("LoadFrom = 12"), {"build", "bad.txt", "o"}, "Invalid property value"},
        {store("LoadFrom = 'okno2.bmp' StoredItem = {00000000}"),
         {"build", "bad.txt", "o"},
         "LoadFrom and StoredItem"},
        {store("Compression = clSmall"), {"build", "bad.txt", "o"}, "Invalid property value"},
        {store("Name = 'a' end item Name = 'A'"),
         {"build", "bad.txt", "o"},
         "Taka nazwa danych już istnieje"},
        {store("Colour = 1"), {"build", "bad.txt", "o"}, "Property Colour does not exist"},
        {"", {"dump", Path("missing.bin").string()}, "cannot read"},
        {"", {"dump", Path("garbage.bin").string()}, "Invalid stream format"},
        {"", {"dump", Path("truncated.bin").string()}, "Stream read error"},
        {"", {"extract", Path("garbage.bin").string(), "menu", "o"}, "Invalid stream format"},
        {"",
         {"extract", Path("window.bin").string(), "nothing", "o"},
         "no stored item named 'nothing'"},
        {"",
         {"extract", Path("damaged.bin").string(), "menu", "o"},
         "damaged.bin: store Grafika, item 0 'menu': error"},
        {"",
         {"dump", Path("cut.bin").string()},
         "cut.bin: store Grafika, item 1 'min0': Stream read error"},
        {"",
         {"extract", Path("cut.bin").string(), "menu", "o"},
         "cut.bin: store Grafika, item 1 'min0': Stream read error"},
        {"",
         {"extract", Path("window.bin").string(), "menu", Path("no/such/dir/o").string()},
         "cannot write"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        if (!c.text.empty()) {
            // Lies beside the files of WriteWindow, so LoadFrom = 'okno2.bmp' finds its file.
            WriteText(Path("bad.txt"), c.text);
            // For build, the argument after the command is the input text.
            args[1] = Path("bad.txt").string();
        }
        // Without this the tool would write "o" into the working directory, and the check for a
        // leftover file would look in the wrong place.
        if (args.back() == "o") {
            args.back() = Path("o").string();
        }
        const Outcome outcome = Run(args);
        // 1 stands for bad input; wrong arguments give 2.
        EXPECT_EQ(outcome.exitCode, 1) << c.expected;
        // A search backwards from position 0 can only match at the start, so this tests the
        // prefix.
        EXPECT_EQ(outcome.err.rfind("zimbalo-form: ", 0), 0u) << outcome.err;
        EXPECT_NE(outcome.err.find(c.expected), std::string::npos) << outcome.err;
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
        // The folder is shared by all cases, so a file left by one makes the later ones fail too;
        // the first failure is the one to look at.
        EXPECT_FALSE(fs::exists(Path("o"))) << c.expected;
    }
}

TEST_F(FormToolTest, WrongArgumentsShowTheUsage)
{
    // No arguments at all, a known command with too few, and an unknown command with a plausible
    // number of them.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, std::vector<std::string>{"build", "a"},
          std::vector<std::string>{"pack", "a", "b"}}) {
        const Outcome outcome = Run(args);
        EXPECT_EQ(outcome.exitCode, 2);
        EXPECT_EQ(outcome.err.rfind("usage: zimbalo-form", 0), 0u) << outcome.err;
    }
}

} // namespace
} // namespace zimbalo::form_test
