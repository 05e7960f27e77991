// zimbalo-embed-icon PNG OUTPUT.cpp: decodes the program's icon at build time and
// writes it as a C++ source defining ProgramIconImage() (ProgramIcon.h), so the
// program shows its icon without Qt's image readers, which load every image-format
// plugin they find (and libjpeg with them) before the window can map.
// Exits 1 with a message when the picture cannot be read.

#include <QImage>
#include <QString>

#include <cstdio>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: zimbalo-embed-icon PNG OUTPUT.cpp\n");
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
    out << "// Generated from " << argv[1] << " at build time; do not edit.\n"
        << "#include \"platform/qt/ProgramIcon.h\"\n\n#include <cstdint>\n\nnamespace zimbalo "
           "{\n\nnamespace {\n"
        << "const std::uint32_t pixels[] = {";
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            out << ((x % 8 == 0) ? "\n" : " ") << "0x" << std::hex << line[x] << std::dec << "u,";
        }
    }
    out << "\n};\n} // namespace\n\nQImage ProgramIconImage()\n{\n"
        << "    return QImage(reinterpret_cast<const uchar*>(pixels), " << image.width() << ", "
        << image.height() << ", " << image.width() * 4
        << ", QImage::Format_ARGB32);\n}\n\n} // namespace zimbalo\n";
    out.close();
    if (!out) {
        std::fprintf(stderr, "zimbalo-embed-icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
