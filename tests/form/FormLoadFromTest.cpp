// What `LoadFrom` may read: regular files inside the text's folder, links resolved,
// no larger than a data item can hold. Anything else fails the build at once, with
// the reason, instead of being read, hanging or eating memory.

#include "FormToolFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace zimbalo::form_test {
namespace {

// Checks which files the build command accepts for LoadFrom, by placing files, links and special
// files around one text form. The form lies in the folder `text` with a picture in `text/skin`,
// while outside.bmp and the folder `outside` lie next to it, beyond what the form may reach. Build
// writes a store with a single item that loads the given name, and runs the tool on it. Accepted
// names are proved by extracting the item and comparing bytes, refused ones by the error line and
// the missing output.
class FormLoadFromTest : public FormToolFixture {
protected:
    void SetUp() override
    {
        FormToolFixture::SetUp();
        WriteBytes(Path("text/skin/real.bmp"), Picture(3000, 1));
        WriteBytes(Path("outside.bmp"), Picture(2000, 2));
        fs::create_directories(Path("outside"));
        WriteBytes(Path("outside/x.bmp"), Picture(1000, 3));
    }

    // loadFrom is pasted into the form as it stands, so callers bring their own quotes and can add
    // character codes such as #0 or #10 between quoted parts.
    Outcome Build(const std::string& loadFrom)
    {
        WriteText(Path("text/store.txt"), "object Grafika: TDane\n  StoredItems = <\n    item\n"
                                          "      Name = 'x'\n      LoadFrom = " +
                                              loadFrom + "\n    end>\nend\n");
        return Run({"build", Path("text/store.txt").string(), Path("store.bin").string()});
    }
};

TEST_F(FormLoadFromTest, LinksThatStayInsideTheFolderAreFollowed)
{
    // Link targets count from the folder that holds the link: same.bmp leads to real.bmp beside
    // it, and pictures leads to skin. The name 'pictures/same.bmp' thus passes through two links
    // and still ends at text/skin/real.bmp.
    fs::create_symlink("real.bmp", Path("text/skin/same.bmp"));
    fs::create_directory_symlink("skin", Path("text/pictures"));
    for (const char* name : {"'skin/same.bmp'", "'pictures/real.bmp'", "'pictures/same.bmp'"}) {
        const Outcome built = Build(name);
        ASSERT_EQ(built.exitCode, 0) << name << ": " << built.err;
        ASSERT_EQ(
            Run({"extract", Path("store.bin").string(), "x", Path("out.bmp").string()}).exitCode,
            0);
        EXPECT_EQ(ReadBytes(Path("out.bmp")), ReadBytes(Path("text/skin/real.bmp"))) << name;
    }
}

TEST_F(FormLoadFromTest, WhatIsNotARegularFileInsideTheFolderIsRefused)
{
    const struct {
        const char* what;
        // Puts the obstacle into the text's folder before the build; it is empty where the name
        // alone, or the existing skin folder, is the case.
        std::function<void(const fs::path& text)> make;
        std::string loadFrom;
        std::string expected; // part of the one line
    } cases[] = {
        {"a link out of the folder",
         [](const fs::path& t) { fs::create_symlink("../../outside.bmp", t / "skin/o.bmp"); },
         "'skin/o.bmp'", "skin/o.bmp' leads outside the text's folder (to '"},
        {"a link to a folder outside",
         [](const fs::path& t) { fs::create_directory_symlink("../outside", t / "out"); },
         "'out/x.bmp'", "out/x.bmp' leads outside the text's folder"},
        {"a link to /dev/zero",
         [](const fs::path& t) { fs::create_symlink("/dev/zero", t / "zero.bmp"); }, "'zero.bmp'",
         "zero.bmp' leads outside the text's folder (to '/dev/zero')"},
        {"a FIFO", [](const fs::path& t) { ASSERT_EQ(mkfifo((t / "fifo.bmp").c_str(), 0600), 0); },
         "'fifo.bmp'", "fifo.bmp' is not a regular file (a FIFO)"},
        {"a link to a FIFO",
         [](const fs::path& t) {
             // Nothing writes to this FIFO, so a plain open for reading would block and hang the
             // test. The link to it stays inside the folder, so the refusal has to come from the
             // kind of file it leads to.
             ASSERT_EQ(mkfifo((t / "fifo2").c_str(), 0600), 0);
             fs::create_symlink("fifo2", t / "skin.bmp");
         },
         "'skin.bmp'", "skin.bmp' is not a regular file (a FIFO)"},
        {"a folder", [](const fs::path&) {}, "'skin'", "skin' is not a regular file (a folder)"},
        {"a dangling link", [](const fs::path& t) { fs::create_symlink("gone.bmp", t / "d.bmp"); },
         "'d.bmp'", "cannot read '"},
        {"a file larger than 2 GiB - 1 (sparse)",
         [](const fs::path& t) {
             // Creates the empty file that resize_file then extends to 2^31 bytes, one more than
             // the limit of 2147483647. No data is written for it.
             WriteText(t / "huge.bmp", "");
             fs::resize_file(t / "huge.bmp", std::uintmax_t{1} << 31);
         },
         "'huge.bmp'",
         "huge.bmp' is too large for a data item (2147483648 bytes; at most 2147483647)"},
        {"a name holding a zero byte", [](const fs::path&) {},
         "'skin/real.bmp'#0'/../../../etc/passwd'",
         "file name 'skin/real.bmp'#0'/../../../etc/passwd' holds a zero byte"},
        {"a name holding a line break", [](const fs::path&) {}, "'a'#10'b\\c'",
         "file name 'a'#10'b\\c' holds a backslash"},
    };
    // The cases share one folder that is not cleaned between rounds, so each must create names of
    // its own.
    for (const auto& c : cases) {
        // An ASSERT that fails inside one of these functions leaves that function alone; the loop
        // goes on with the build.
        c.make(Path("text"));
        const Outcome built = Build(c.loadFrom);
        EXPECT_EQ(built.exitCode, 1) << c.what;
        EXPECT_EQ(built.err.rfind("zimbalo-form: ", 0), 0u) << built.err;
        // Item 0 named 'x' is the single item that Build writes.
        EXPECT_NE(built.err.find("store Grafika, item 0 'x': "), std::string::npos)
            << c.what << ": " << built.err;
        // Part of the line is enough, because the path printed before it depends on where the
        // test's folder lies.
        EXPECT_NE(built.err.find(c.expected), std::string::npos) << c.what << ": " << built.err;
        // For the name with #10 this also shows that the line break is printed as a code; a raw
        // one would make the count 2.
        EXPECT_EQ(std::count(built.err.begin(), built.err.end(), '\n'), 1) << built.err;
        // Holds across rounds because no case may succeed: one store.bin written by mistake would
        // fail the later cases too.
        EXPECT_FALSE(fs::exists(Path("store.bin"))) << c.what;
    }
}

} // namespace
} // namespace zimbalo::form_test
