// The web build's throw record: none. WebAssembly code has no return address a
// program can read (emscripten's __builtin_return_address aborts without its
// offset converter, a parser of the whole module at start-up), so the start-up
// report names the program file at offset 0 (Platform::Locate of null).
#include "app/ThrowSite.h"

namespace zimbalo {

const void* LastThrowAddress()
{
    return nullptr;
}

} // namespace zimbalo
