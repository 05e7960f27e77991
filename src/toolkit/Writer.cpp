#include "toolkit/Writer.h"

#include "toolkit/Errors.h"

namespace zimbalo {

TWriter::TWriter(TStream& stream) : output_(stream) {}

void TWriter::WriteRootComponent(TComponent& /*root*/)
{
    throw EWriteError("Not implemented yet");
}

void TWriter::DefineProperty(std::string_view, const std::function<void(TReader&)>&,
                             const std::function<void(TWriter&)>&, bool)
{
}

void TWriter::DefineBinaryProperty(std::string_view, const std::function<void(TStream&)>&,
                                   const std::function<void(TStream&)>&, bool)
{
}

void WriteComponent(TStream& stream, TComponent& root)
{
    TWriter(stream).WriteRootComponent(root);
}

} // namespace zimbalo
