// SorterRecords.h - a notebook's slide show as its sorter sheet keeps it: the sorter record with one entry
// per slide, and the list of slide transitions. No layout depends on the document kind; only the framing
// differs. Memory sizes (pack 2): handout text attributes 6, handout settings 54, list-view settings 20,
// location 10, slide 90, sorter head 374, sound 40, transition 100.
//
// The sorter data is stored with its size: the reader moves on to where that size says the next record
// begins; a size smaller than what the head and slides took is damaged (-31110), as is a slide or
// transition count the stored bytes cannot hold. Handles (slide pictures, sounds) are never stored.
// Transitions numbered 1 after the first one numbered 1 in a list are renumbered 2, 3, ... in list order.
#pragma once

#include "fileio/records/AttributeRecords.h"
#include "fileio/records/DataTranslator.h"
#include "fileio/records/RecordFields.h"

namespace QVIO {

class HOTxInfoClass : public FixedDataTranslator {
public:
    struct data {
        int16_t font = 0;
        int8_t size = 0;
        int8_t style = 0;
        int8_t extra[2] = {};
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};
QVIO_RECORD_IO_DECL(HOTxInfoClass::data)

class HandoutDataClass : public FixedDataTranslator {
public:
    struct data {
        int8_t layout = 0;
        int8_t margin = 0;
        uint8_t bytes[34] = {};
        HOTxInfoClass::data text[3];
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};
QVIO_RECORD_IO_DECL(HandoutDataClass::data)

class ListViewDataClass : public FixedDataTranslator {
public:
    struct data {
        int16_t font = 0;
        int8_t size = 0;
        int8_t style = 0;
        int8_t flag = 0;
        int16_t metrics[4] = {};   // ascent, descent, widest character, leading
        int16_t extra = 0;
        int32_t lineHeight = 0;
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};
QVIO_RECORD_IO_DECL(ListViewDataClass::data)

class LocationDataClass : public FixedDataTranslator {
public:
    struct data {
        int16_t sheetId = 0;
        int32_t value = 0;
        Point point{};
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};
QVIO_RECORD_IO_DECL(LocationDataClass::data)

class SlideDataClass : public FixedDataTranslator {
public:
    struct data {
        int16_t flags = 0;
        uint8_t name[33] = {};
        LocationDataClass::data location;
        int16_t value1 = 0;
        int16_t value2 = 0;
        LargeRectClass::data frame{};
        Rect rect{};
        NoSaveHandle<ZeroAlways> picture;
        NoSaveHandle<ZeroAlways> thumbnail;
        int16_t value3 = 0;
        int8_t byte1 = 0;
        int8_t byte2 = 0;
        int16_t pair[2] = {};
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};
QVIO_RECORD_IO_DECL(SlideDataClass::data)

class SorterDataClass : public VarDataTranslator {
public:
    struct Head : BaseData {
        uint16_t version = 0;
        uint8_t bytes[256] = {};
        int16_t slideCount = 0;
        Point viewSize{};
        int16_t selected = 0;
        ListViewDataClass::data listView;
        HandoutDataClass::data handout;
        LargeRectClass::data rect{};
        int16_t value1 = 0;
        int16_t handoutFlags = 0;
        int16_t value2 = 0;
        int16_t value3 = 0;
        int16_t five[5] = {};
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    // The sorter data needs its stored size: without it -31113.
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    void Translate(QVStream& in, QVStream& out, int32_t size, TranslationData& td);
    void ReadBaseData(BaseData& base, QVStream& in, TranslationData& td) override;
    void WriteBaseData(const BaseData& base, QVStream& out, TranslationData& td) override;
};

class SoundListItemClass : public FixedDataTranslator {
public:
    struct data {
        int16_t id = 0;
        NoSaveHandle<ZeroAlways> sound;
        uint8_t name[33] = {};
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};
QVIO_RECORD_IO_DECL(SoundListItemClass::data)

// One transition; keeps, across the items of one list, whether a transition numbered 1 was seen and the
// number the next one numbered 1 gets.
class TransitionDataClass : public FixedDataTranslator {
public:
    struct data {
        uint8_t name[33] = {};
        int16_t values[4] = {};
        SoundListItemClass::data sound;
        int16_t number = 0;
        int16_t value = 0;
        int16_t seven[7] = {};
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;

private:
    bool seenOne_ = false;
    int16_t nextNumber_ = 2;
};
QVIO_RECORD_IO_DECL(TransitionDataClass::data)

class TransitionInfoClass : public VarDataTranslator {
public:
    struct Head : BaseData {
        int16_t value = 0;
        int16_t transitionCount = 0;
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    void ReadBaseData(BaseData& base, QVStream& in, TranslationData& td) override;
    void WriteBaseData(const BaseData& base, QVStream& out, TranslationData& td) override;
};

}  // namespace QVIO
