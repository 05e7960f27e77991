// zimbalo-form as the build runs it: text to binary and back without a byte
// changed, files taken back out, and one clear line for every bad input.

#include "RunTool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zimbalo {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

struct Outcome {
    int exitCode;
    std::string out;
    std::string err;
};

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes ReadBytes(const fs::path& path)
{
    const std::string text = ReadText(path);
    return Bytes(text.begin(), text.end());
}

void WriteBytes(const fs::path& path, const Bytes& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteText(const fs::path& path, const std::string& text)
{
    WriteBytes(path, Bytes(text.begin(), text.end()));
}

// A picture-like file: "BM" and runs of a few colours.
Bytes Picture(std::size_t size, std::uint32_t seed)
{
    Bytes bytes{'B', 'M'};
    std::uint32_t state = seed;
    while (bytes.size() < size) {
        state = state * 1664525u + 1013904223u;
        const std::size_t run = 8 + (state >> 24) % 32;
        bytes.insert(bytes.end(), run, static_cast<std::uint8_t>(state >> 13));
    }
    bytes.resize(size);
    return bytes;
}

class FormToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::path(::testing::TempDir()) / (std::string("zimbalo-form-") + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path Path(const std::string& name) const { return dir_ / name; }

    Outcome Run(const std::vector<std::string>& args) const
    {
        const int exitCode = test::RunTool(ZIMBALO_FORM_TOOL, args, Path("stdout"), Path("stderr"));
        return {exitCode, ReadText(Path("stdout")), ReadText(Path("stderr"))};
    }

    // A window with other objects around a store of five items, one per setting.
    void WriteWindow()
    {
        WriteBytes(Path("okno2.bmp"), Picture(120000, 1));
        WriteBytes(Path("skin/min_0.bmp"), Picture(9030, 2));
        WriteBytes(Path("skin/min_1.bmp"), Picture(9030, 3));
        WriteBytes(Path("zam_0.bmp"), Picture(10050, 4));
        WriteBytes(Path("raw.bin"), Picture(300, 5));
        WriteText(Path("window.txt"),
                  "object Brenvik: TBrenvik\n"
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

    fs::path dir_;
};

TEST_F(FormToolTest, BuildDumpBuildGivesTheSameBytes)
{
    WriteWindow();
    const Outcome built = Run({"build", Path("window.txt").string(), Path("window.bin").string()});
    ASSERT_EQ(built.exitCode, 0) << built.err;
    EXPECT_EQ(built.err, "");
    const Outcome dumped = Run({"dump", Path("window.bin").string()});
    ASSERT_EQ(dumped.exitCode, 0) << dumped.err;
    WriteText(Path("again/window.txt"), dumped.out);   // no pictures beside it: hex only
    const Outcome rebuilt =
        Run({"build", Path("again/window.txt").string(), Path("again/window.bin").string()});
    ASSERT_EQ(rebuilt.exitCode, 0) << rebuilt.err;
    EXPECT_EQ(ReadBytes(Path("again/window.bin")), ReadBytes(Path("window.bin")));
}

TEST_F(FormToolTest, TheDumpShowsWhatTheComponentMade)
{
    WriteWindow();
    ASSERT_EQ(Run({"build", Path("window.txt").string(), Path("window.bin").string()}).exitCode, 0);
    const std::string text = Run({"dump", Path("window.bin").string()}).out;
    for (const char* line : {
             "  Caption = 'Zimbalo'\n",
             "    OriginalSize = 148410\n",   // 120000 + 9030 + 9030 + 10050 + 300
             "        Compression = clMax\n",
             "        Compression = clDefault\n",   // written out although not stored
             "        FileName = 'min_0.bmp'\n",    // the last part of LoadFrom
             "        FileName = 'other.bmp'\n",    // as written
             "        FileSize = 9030\n",
             "        OnAfterLoad = Loaded1\n",
             "        Compression = clNone\n",
             "        FileSize = 300\n",
             "        Size = 300\n",
             "        Ratio = '100.00%'\n",
             "        StoredItem = {\n          2C010000424D",   // L = 300, then "BM"
             "        Name = 'empty'\n        FileSize = 0\n        Size = 0\n        Ratio = '100%'\n",
             "    Left = 96\n",
         }) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
    EXPECT_EQ(text.find("LoadFrom"), std::string::npos);
}

TEST_F(FormToolTest, ExtractGivesEachFileBack)
{
    WriteWindow();
    ASSERT_EQ(Run({"build", Path("window.txt").string(), Path("window.bin").string()}).exitCode, 0);
    const std::pair<const char*, const char*> items[] = {
        {"MENU", "okno2.bmp"}, {"min0", "skin/min_0.bmp"}, {"Min1", "skin/min_1.bmp"},
        {"zam0", "zam_0.bmp"}, {"raw", "raw.bin"},
    };
    for (const auto& [name, file] : items) {
        const Outcome outcome =
            Run({"extract", Path("window.bin").string(), name, Path("out.bmp").string()});
        ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
        EXPECT_EQ(ReadBytes(Path("out.bmp")), ReadBytes(Path(file))) << name;
    }
    ASSERT_EQ(Run({"extract", Path("window.bin").string(), "empty", Path("out.bmp").string()}).exitCode, 0);
    EXPECT_EQ(ReadBytes(Path("out.bmp")), Bytes{});
}

TEST_F(FormToolTest, BadInputsGiveOneLineAndNoOutput)
{
    WriteWindow();
    ASSERT_EQ(Run({"build", Path("window.txt").string(), Path("window.bin").string()}).exitCode, 0);
    const std::string window = ReadText(Path("window.txt"));
    const auto store = [](const std::string& item) {
        return "object Grafika: TDane\n  StoredItems = <\n    item\n" + item + "\n    end>\nend\n";
    };
    Bytes damaged = ReadBytes(Path("window.bin"));
    const std::size_t zlibAt = std::string(damaged.begin(), damaged.end()).find("\x78\xDA");
    ASSERT_NE(zlibAt, std::string::npos);
    damaged[zlibAt + 200] ^= 0x5A;
    WriteBytes(Path("damaged.bin"), damaged);
    Bytes truncated = ReadBytes(Path("window.bin"));
    truncated.resize(truncated.size() / 2);
    WriteBytes(Path("truncated.bin"), truncated);
    WriteText(Path("garbage.bin"), "not a definition");

    const struct {
        std::string text;                 // written to bad.txt when not empty
        std::vector<std::string> args;
        const char* expected;             // a part of the one line
    } cases[] = {
        {"", {"build", Path("missing.txt").string(), Path("o").string()}, "cannot read"},
        {"object A: TDane\n  Ratio = 'open\nend\n", {"build", "bad.txt", "o"}, "Line 2: Unterminated string"},
        {store("LoadFrom = 'nothere.bmp'"), {"build", "bad.txt", "o"}, "item 0: cannot read"},
        {store("LoadFrom = '/etc/passwd'"), {"build", "bad.txt", "o"}, "absolute"},
        {store("LoadFrom = '../okno2.bmp'"), {"build", "bad.txt", "o"}, "leaves the text's folder"},
        {store("LoadFrom = 'skin/../../x'"), {"build", "bad.txt", "o"}, "leaves the text's folder"},
        {store("LoadFrom = 12"), {"build", "bad.txt", "o"}, "Invalid property value"},
        {store("LoadFrom = 'okno2.bmp' StoredItem = {00000000}"), {"build", "bad.txt", "o"},
         "LoadFrom and StoredItem"},
        {store("Compression = clSmall"), {"build", "bad.txt", "o"}, "Invalid property value"},
        {store("Name = 'a' end item Name = 'A'"), {"build", "bad.txt", "o"},
         "Taka nazwa danych już istnieje"},
        {store("Colour = 1"), {"build", "bad.txt", "o"}, "Property Colour does not exist"},
        {"", {"dump", Path("missing.bin").string()}, "cannot read"},
        {"", {"dump", Path("garbage.bin").string()}, "Invalid stream format"},
        {"", {"dump", Path("truncated.bin").string()}, "Stream read error"},
        {"", {"extract", Path("garbage.bin").string(), "menu", "o"}, "Invalid stream format"},
        {"", {"extract", Path("window.bin").string(), "nothing", "o"}, "no stored item named 'nothing'"},
        {"", {"extract", Path("damaged.bin").string(), "menu", "o"}, ": error"},
        {"", {"extract", Path("window.bin").string(), "menu", Path("no/such/dir/o").string()},
         "cannot write"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        if (!c.text.empty()) {
            WriteText(Path("bad.txt"), c.text);
            args[1] = Path("bad.txt").string();
        }
        if (args.back() == "o") {
            args.back() = Path("o").string();
        }
        const Outcome outcome = Run(args);
        EXPECT_EQ(outcome.exitCode, 1) << c.expected;
        EXPECT_EQ(outcome.err.rfind("zimbalo-form: ", 0), 0u) << outcome.err;
        EXPECT_NE(outcome.err.find(c.expected), std::string::npos) << outcome.err;
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
        EXPECT_FALSE(fs::exists(Path("o"))) << c.expected;
    }
}

TEST_F(FormToolTest, WrongArgumentsShowTheUsage)
{
    for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                                 std::vector<std::string>{"build", "a"},
                                                 std::vector<std::string>{"pack", "a", "b"}}) {
        const Outcome outcome = Run(args);
        EXPECT_EQ(outcome.exitCode, 2);
        EXPECT_EQ(outcome.err.rfind("usage: zimbalo-form", 0), 0u) << outcome.err;
    }
}

} // namespace
} // namespace zimbalo
