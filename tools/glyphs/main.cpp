// zimbalo-glyphs OUTPUT.cpp FACE...: renders the faces the program carries with
// Qt's own text rasteriser on the build machine and writes them as a C++ source
// (SourceWriter.h); FACE as FaceList.h reads it. Runs on Qt's offscreen platform,
// so it needs no display. Prints the size of the tables; exits 1 with a message
// when a face list is wrong or the output cannot be written.

#include "FaceList.h"
#include "RenderedFace.h"
#include "SourceWriter.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: zimbalo-glyphs OUTPUT.cpp FACE...\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1;
    const QGuiApplication application(qtArgc, argv);
    try {
        const auto requests =
            glyphtool::ReadFaceList(std::vector<std::string>(argv + 2, argv + argc));
        std::vector<glyphtool::RenderedFace> faces;
        for (const auto& request : requests) {
            faces.push_back(glyphtool::RenderFace(request));
        }
        std::ofstream out(argv[1], std::ios::trunc);
        glyphtool::WriteSource(out, faces);
        out.close();
        if (!out) {
            std::fprintf(stderr, "zimbalo-glyphs: cannot write %s\n", argv[1]);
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
