#include "toolkit/Reader.h"

#include "toolkit/Errors.h"

namespace zimbalo {

TReader::TReader(TStream& stream, ReadOptions options) : input_(stream), options_(options) {}

void TReader::ReadRootComponent(TComponent& /*root*/)
{
    throw EReadError("Not implemented yet");
}

std::int32_t TReader::ReadInteger()
{
    return input_.ReadIntegerOf(input_.ReadValueType());
}

std::string TReader::ReadString()
{
    throw EReadError("Not implemented yet");
}

std::string TReader::ReadIdent()
{
    throw EReadError("Not implemented yet");
}

bool TReader::ReadBoolean()
{
    throw EReadError("Not implemented yet");
}

void TReader::DefineProperty(std::string_view, const std::function<void(TReader&)>&,
                             const std::function<void(TWriter&)>&, bool)
{
}

void TReader::DefineBinaryProperty(std::string_view, const std::function<void(TStream&)>&,
                                   const std::function<void(TStream&)>&, bool)
{
}

void ReadComponent(TStream& stream, TComponent& root, ReadOptions options)
{
    TReader(stream, options).ReadRootComponent(root);
}

} // namespace zimbalo
