// CountedRecords.h - chart parts whose stored form is a run of values or a count and its elements rather
// than one fixed record: byte, 16-bit and 32-bit runs, the level-info type, the multiple-chart rectangles,
// the LCS tick list, the default colour and pattern lists and the chart script.
//
// Stored forms (offsets from the item's start; the same in every stream, since every value lies on a
// multiple of its width or the form is the outermost thing read):
//   ByteClass  n bytes            n int8, copied unchanged
//   ShortClass n bytes            n / 2 int16, each in the destination's byte order (odd byte not read)
//   LongClass  n bytes            n / 4 int32 (the 1-3 bytes after the last whole value not read)
//   LevelInfoTypeClass  (215)     one int16
//   MultiChartRectsClass (315)    int16 count c, then c LargeRect records (16 bytes) at 2, 18, 34 ...
//   LCSTickListClass (262)        item size / 4 int32 tick values
//   DefaultPatternsClass (293)    int16 count c, then c int16 values
//   DefaultColorsClass   (294)    int16 count c, then c int16 values
//   ChartScriptClass (319)        structure of alignment 4: int32 count c, then c 20-byte entries
//
// Stored counts are capped by the item that holds them: a count whose elements would run past the item
// is lowered to what fits, and the lowered count is what the destination gets (a count never drives a
// loop past its item). A default colour or pattern list whose count does not fit is dropped whole.
#pragma once

#include "fileio/records/AttributeRecords.h"
#include "fileio/records/RecordFields.h"

#include <string>

namespace QVIO {

// A run of size bytes, moved element by element; label names the run (kept for diagnostics only).
class ByteClass : public DataTranslator {
public:
    ByteClass(int32_t size, const std::string& label) : size_(size), label_(label) {}
    const char* GetName() const { return "byte"; }
    const std::string& GetLabel() const { return label_; }
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;

private:
    int32_t size_;
    std::string label_;
};

class ShortClass : public DataTranslator {
public:
    ShortClass(int32_t size, const std::string& label) : size_(size), label_(label) {}
    const char* GetName() const { return "short"; }
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;

private:
    int32_t size_;
    std::string label_;
};

class LongClass : public DataTranslator {
public:
    LongClass(int32_t size, const std::string& label) : size_(size), label_(label) {}
    const char* GetName() const { return "long"; }
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;

private:
    int32_t size_;
    std::string label_;
};

class LevelInfoTypeClass : public DataTranslator {
public:
    static constexpr int32_t kStoredSize = 2;
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};

// Unsized, the stored count is checked against what the source has left; sized, against the item.
class MultiChartRectsClass : public DataTranslator {
public:
    static constexpr int32_t kHeadSize = 2;
    const char* GetName() const { return "MultiChartRects"; }
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    void Translate(QVStream& in, QVStream& out, int32_t size, TranslationData& td);
};

class LCSTickListClass : public DataTranslator {
public:
    const char* GetName() const { return "LCSTickList"; }
    void Translate(QVStream&, QVStream&, TranslationData&) override {}
    void Translate(QVStream& in, QVStream& out, int32_t size, TranslationData& td);
};

class DefaultColorsClass : public DataTranslator {
public:
    const char* GetName() const { return "DefaultColors"; }
    void Translate(QVStream&, QVStream&, TranslationData&) override {}
    // Nothing read (the mark back at the item's start) and nothing written when the count is 0 or less or
    // its values do not fit in size.
    void Translate(QVStream& in, QVStream& out, int32_t size, TranslationData& td);
};

class DefaultPatternsClass : public DataTranslator {
public:
    const char* GetName() const { return "DefaultPatterns"; }
    void Translate(QVStream&, QVStream&, TranslationData&) override {}
    void Translate(QVStream& in, QVStream& out, int32_t size, TranslationData& td);
};

// One chart-script entry: operation code (negative: disabled) and four arguments; 20 bytes everywhere.
class ScriptEntryClass : public FixedDataTranslator {
public:
    struct data {
        int32_t op = 0;
        int32_t args[4] = {};
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    QVStream& ReadData(data& d, QVStream& in, TranslationData& td);
    QVStream& WriteData(const data& d, QVStream& out, TranslationData& td);
};
QVIO_RECORD_IO_DECL(ScriptEntryClass::data)

class ChartScriptClass : public VarDataTranslator {
public:
    static constexpr int32_t kHeadSize = 4;
    static constexpr int32_t kEntrySize = 20;
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    // The count capped by what size holds after the count.
    void Translate(QVStream& in, QVStream& out, int32_t size, TranslationData& td);
    void ReadBaseData(BaseData& base, QVStream& in, TranslationData& td) override;
    void WriteBaseData(const BaseData& base, QVStream& out, TranslationData& td) override;

private:
    void TranslateCapped(QVStream& in, QVStream& out, int64_t room, TranslationData& td);
};

}  // namespace QVIO
