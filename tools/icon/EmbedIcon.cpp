// zimbalo-embed-icon PNG OUTPUT.cpp [x11]: decodes the program's icon at build time
// and writes it as a C++ source defining ProgramIconImage() (ProgramIcon.h), so the
// program shows its icon without Qt's image readers, which load every image-format
// plugin they find (and libjpeg with them) before the window can map. With "x11"
// it defines ProgramIconCardinals() (platform/x11/ProgramIcon.h) instead, for the
// X11 back end, which has no image decoder at all.
// Exits 1 with a message when the picture cannot be read.

#include <QImage>
#include <QString>

#include <cstdio>
#include <fstream>
#include <string_view>

namespace {

// The pixels as a C++ initialiser list's items, eight to a line.
void WritePixels(std::ostream& out, const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            out << ((x % 8 == 0) ? "\n" : " ") << "0x" << std::hex << line[x] << std::dec << "u,";
        }
    }
}

void WriteQtSource(std::ostream& out, const char* png, const QImage& image)
{
    out << "// Generated from " << png << " at build time; do not edit.\n"
        << "#include \"platform/qt/ProgramIcon.h\"\n\n#include <cstdint>\n\nnamespace zimbalo "
           "{\n\nnamespace {\n"
        << "const std::uint32_t pixels[] = {";
    WritePixels(out, image);
    out << "\n};\n} // namespace\n\nQImage ProgramIconImage()\n{\n"
        << "    return QImage(reinterpret_cast<const uchar*>(pixels), " << image.width() << ", "
        << image.height() << ", " << image.width() * 4
        << ", QImage::Format_ARGB32);\n}\n\n} // namespace zimbalo\n";
}

// _NET_WM_ICON's layout: the width, the height, then the pixels.
void WriteX11Source(std::ostream& out, const char* png, const QImage& image)
{
    out << "// Generated from " << png << " at build time; do not edit.\n"
        << "#include \"platform/x11/ProgramIcon.h\"\n\nnamespace zimbalo {\n\nnamespace {\n"
        << "const std::uint32_t cardinals[] = {" << image.width() << "u, " << image.height()
        << "u,";
    WritePixels(out, image);
    out << "\n};\n} // namespace\n\nstd::span<const std::uint32_t> ProgramIconCardinals()\n{\n"
        << "    return cardinals;\n}\n\n} // namespace zimbalo\n";
}

} // namespace

int main(int argc, char** argv)
{
    const bool x11 = argc == 4 && std::string_view(argv[3]) == "x11";
    if (argc != 3 && !x11) {
        std::fprintf(stderr, "usage: zimbalo-embed-icon PNG OUTPUT.cpp [x11]\n");
        return 2;
    }
    QImage image;
    if (!image.load(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "zimbalo-embed-icon: cannot read %s\n", argv[1]);
        return 1;
    }
    // ARGB32 is what the window icon is handed to the window system in.
    image = image.convertToFormat(QImage::Format_ARGB32);
    std::ofstream out(argv[2], std::ios::trunc);
    if (x11) {
        WriteX11Source(out, argv[1], image);
    } else {
        WriteQtSource(out, argv[1], image);
    }
    out.close();
    if (!out) {
        std::fprintf(stderr, "zimbalo-embed-icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
