// zimbalo-glyphs OUTPUT.cpp [--fine FINE.bin] FACE...: renders the faces the
// program carries with Qt's own text rasteriser on the build machine and writes
// them as a C++ source (SourceWriter.h), the coverage of fine faces to FINE.bin;
// FACE as FaceList.h reads it. Runs on Qt's offscreen platform, so it needs no
// display. Prints the size of the tables; exits 1 with a message when a face
// list is wrong or an output cannot be written.

#include "FaceList.h"
#include "RenderedFace.h"
#include "SourceWriter.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const bool hasFine = argc >= 3 && std::strcmp(argv[2], "--fine") == 0;
    const int firstFace = hasFine ? 4 : 2;
    if (argc <= firstFace) {
        std::fprintf(stderr, "usage: zimbalo-glyphs OUTPUT.cpp [--fine FINE.bin] FACE...\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1;
    const QGuiApplication application(qtArgc, argv);
    try {
        const auto requests =
            glyphtool::ReadFaceList(std::vector<std::string>(argv + firstFace, argv + argc));
        std::vector<glyphtool::RenderedFace> faces;
        for (const auto& request : requests) {
            faces.push_back(glyphtool::RenderFace(request));
        }
        std::unique_ptr<std::ofstream> fine;
        if (hasFine) {
            fine = std::make_unique<std::ofstream>(argv[3], std::ios::binary | std::ios::trunc);
        }
        std::ofstream out(argv[1], std::ios::trunc);
        glyphtool::WriteSource(out, faces, fine.get());
        out.close();
        if (!out) {
            std::fprintf(stderr, "zimbalo-glyphs: cannot write %s\n", argv[1]);
            return 1;
        }
        if (fine != nullptr && !fine->flush()) {
            std::fprintf(stderr, "zimbalo-glyphs: cannot write %s\n", argv[3]);
            return 1;
        }
        std::printf("zimbalo-glyphs: %zu faces, %zu bytes of tables\n", faces.size(),
                    glyphtool::DataSize(faces));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zimbalo-glyphs: %s\n", error.what());
        return 1;
    }
    return 0;
}
