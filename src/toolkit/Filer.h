#pragma once
// TFiler: what DefineProperties sees. The writer (TWriter) and the reader
// (TReader) both are filers; a class declares its extra properties once and each
// side does its part:
//
//   void TDaneItem::DefineProperties(TFiler& filer)
//   {
//       TCollectionItem::DefineProperties(filer);
//       filer.DefineBinaryProperty("StoredItem", [this](TStream& s) { ReadData(s); },
//                                  [this](TStream& s) { WriteData(s); }, HasPayload());
//   }
//
// Writing: a property is written (after the published ones, in the order
// declared) only when `hasData` is true. Reading: when the stored name matches
// `name` (ignoring ASCII case), the reader runs `readData`; a binary property's
// reader gets a stream holding exactly the stored data bytes, at position 0.
// DefineProperty's functions read or write one value through the reader's or
// writer's value functions (ReadInteger, WriteInteger, ...).

#include <functional>
#include <string_view>

namespace zimbalo {

class TReader;
class TWriter;
class TStream;

class TFiler {
public:
    virtual ~TFiler() = default;

    virtual void DefineProperty(std::string_view name,
                                const std::function<void(TReader&)>& readData,
                                const std::function<void(TWriter&)>& writeData, bool hasData) = 0;
    virtual void DefineBinaryProperty(std::string_view name,
                                      const std::function<void(TStream&)>& readData,
                                      const std::function<void(TStream&)>& writeData,
                                      bool hasData) = 0;

protected:
    TFiler() = default;
    TFiler(const TFiler&) = default;
    TFiler& operator=(const TFiler&) = default;
};

} // namespace zimbalo
