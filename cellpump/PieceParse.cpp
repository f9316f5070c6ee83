// PieceParse.cpp - the cutter on the caller's thread, the frame's push parser and the worker pool.
#include "cellpump/PieceParse.h"

#include "cellpump/PartPrefetch.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace cellpump {

namespace {

// The prologue (everything before the first item) is read whole before it is parsed.
constexpr size_t kMaxPrologueBytes = size_t(16) << 20;
// Bytes waiting for a cut: one item (a row) longer than this declines the part.
constexpr size_t kMaxPendingBytes = size_t(16) << 20;
// Bytes of the pieces in flight, beyond their count: so few pieces of the longest rows are.
constexpr size_t kMaxInFlightBytes = size_t(32) << 20;
// Bytes taken from the inflater at a time.
constexpr size_t kReadBytes = size_t(16) << 10;
// Local name of the wrapper elements; no job gives it a meaning.
constexpr std::string_view kWrapper = "cellpump-piece";

void IgnoreError(void*, xmlErrorPtr) {}

struct MemoryReader {
    const char* at;
    size_t left;
};

int ReadMemory(void* context, char* buffer, int length)
{
    MemoryReader& reader = *static_cast<MemoryReader*>(context);
    size_t n = std::min(reader.left, size_t(std::max(length, 0)));
    std::memcpy(buffer, reader.at, n);
    reader.at += n;
    reader.left -= n;
    return int(n);
}

int CloseNothing(void*)
{
    return 0;
}

std::string_view View(const xmlChar* text)
{
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

std::string_view LocalPart(std::string_view qname)
{
    size_t colon = qname.find(':');
    return colon == std::string_view::npos ? qname : qname.substr(colon + 1);
}

// A namespace name as an attribute value between double quotes.
void AppendEscaped(std::string_view text, std::string& out)
{
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '"': out += "&quot;"; break;
        default: out.push_back(c);
        }
    }
}

// The first start (or end) tag at or after from whose name is exactly qname: needle is "<qname"
// (or "</qname"), and a delimiter must follow it. npos when there is none in text.
size_t FindTag(std::string_view text, std::string_view needle, size_t from)
{
    while (from < text.size()) {
        const void* hit = ::memmem(text.data() + from, text.size() - from, needle.data(), needle.size());
        if (!hit)
            return std::string_view::npos;
        size_t at = size_t(static_cast<const char*>(hit) - text.data());
        size_t after = at + needle.size();
        if (after < text.size() && std::strchr(" \t\r\n/>", text[after]) && text[after] != '\0')
            return at;
        if (after >= text.size())   // the delimiter has not come yet
            return std::string_view::npos;
        from = at + 1;
    }
    return std::string_view::npos;
}

// Reads the prologue as plain tags to find the container's start tag and the first item after it.
class PrologueScan {
public:
    enum Outcome { kMore, kFound, kDecline };
    PrologueScan(std::string_view container, std::string_view item) : container_(container), item_(item) {}

    Outcome Scan(std::string_view text)
    {
        for (;;) {
            size_t lt = text.find('<', at_);
            if (lt == std::string_view::npos || lt + 1 >= text.size()) {
                at_ = lt == std::string_view::npos ? text.size() : lt;
                return kMore;
            }
            at_ = lt;
            char next = text[lt + 1];
            if (next == '?') {   // the XML declaration only, at the start or after a byte-order mark
                if (lt != 0 && !(lt == 3 && text.substr(0, 3) == "\xEF\xBB\xBF"))
                    return kDecline;
                size_t end = text.find("?>", lt);
                if (end == std::string_view::npos)
                    return kMore;
                at_ = end + 2;
                continue;
            }
            if (next == '!')   // comment, CDATA section or document type
                return kDecline;
            bool endTag = next == '/';
            size_t nameStart = lt + 1 + (endTag ? 1 : 0);
            size_t nameEnd = text.find_first_of(" \t\r\n/>", nameStart);
            if (nameEnd == std::string_view::npos)
                return kMore;
            std::string_view qname = text.substr(nameStart, nameEnd - nameStart);
            if (endTag) {
                if (LocalPart(qname) == container_)   // closed before any item
                    return kDecline;
                at_ = nameEnd;
                continue;
            }
            if (containerQName_.empty()) {
                if (LocalPart(qname) == container_) {
                    size_t close = EndOfStartTag(text, nameEnd);
                    if (close == std::string_view::npos)
                        return kMore;
                    if (text[close - 1] == '/')   // an empty container
                        return kDecline;
                    containerQName_ = std::string(qname);
                    at_ = close + 1;
                    continue;
                }
                at_ = nameEnd;   // attribute values hold no '<': the next '<' starts the next markup
                continue;
            }
            if (LocalPart(qname) != item_)   // something other than an item first
                return kDecline;
            itemQName_ = std::string(qname);
            return kFound;
        }
    }
    size_t ItemStart() const { return at_; }
    const std::string& ContainerQName() const { return containerQName_; }
    const std::string& ItemQName() const { return itemQName_; }

private:
    // The '>' that ends the start tag whose name ends at from; attribute values may hold '>'.
    static size_t EndOfStartTag(std::string_view text, size_t from)
    {
        char quote = 0;
        for (size_t p = from; p < text.size(); ++p) {
            char c = text[p];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                return p;
            }
        }
        return std::string_view::npos;
    }

    std::string_view container_, item_;
    size_t at_ = 0;
    std::string containerQName_, itemQName_;
};

// The prologue and the tail through one push parser, keeping the namespaces in scope.
class Frame {
public:
    Frame(PieceJob& job, std::string_view container) : job_(job), container_(container)
    {
        sax_.initialized = XML_SAX2_MAGIC;
        sax_.serror = IgnoreError;
        sax_.startElementNs = Start;
        sax_.endElementNs = End;
    }
    ~Frame()
    {
        if (ctxt_)
            xmlFreeParserCtxt(ctxt_);
    }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    // The prologue, up to the first item: true when it parsed, opened the container and is UTF-8.
    bool FeedPrologue(std::string_view bytes)
    {
        // The first bytes go with the parser's creation, which tells the encoding from them.
        size_t first = std::min<size_t>(bytes.size(), 4);
        ctxt_ = xmlCreatePushParserCtxt(&sax_, this, bytes.data(), int(first), nullptr);
        if (!ctxt_)
            throw std::bad_alloc();
        xmlCtxtUseOptions(ctxt_, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        if (!Feed(bytes.substr(first), false) || !containerOpen_)
            return false;
        const xmlChar* declared = ctxt_->encoding;
        bool utf8 = !declared || xmlStrcasecmp(declared, BAD_CAST "UTF-8") == 0 ||
                    xmlStrcasecmp(declared, BAD_CAST "UTF8") == 0;
        bool converted = ctxt_->input && ctxt_->input->buf && ctxt_->input->buf->encoder;
        bool version10 = !ctxt_->version || xmlStrcmp(ctxt_->version, BAD_CAST "1.0") == 0;
        return utf8 && !converted && version10;
    }
    // The tail, from the container's end tag: true when the whole frame parsed.
    bool FeedTail(std::string_view bytes)
    {
        tail_ = true;
        return Feed(bytes, true);
    }
    const std::string& WrapperOpen() const { return wrapperOpen_; }
    const std::string& WrapperClose() const { return wrapperClose_; }

private:
    bool Feed(std::string_view bytes, bool last)
    {
        int result = xmlParseChunk(ctxt_, bytes.data(), int(bytes.size()), last ? 1 : 0);
        return result == 0 && ctxt_->wellFormed && !declined_;
    }

    static void Start(void* user, const xmlChar* localName, const xmlChar*, const xmlChar*, int namespaceCount,
                      const xmlChar** namespaces, int attributeCount, int, const xmlChar** attributes)
    {
        Frame& f = *static_cast<Frame*>(user);
        try {
            std::vector<std::pair<std::string, std::string>> scope;
            for (int i = 0; i < namespaceCount; ++i)
                scope.emplace_back(View(namespaces[2 * i]), View(namespaces[2 * i + 1]));
            f.scopes_.push_back(std::move(scope));
            if (!f.containerOpen_ && !f.tail_ && View(localName) == f.container_)
                f.OpenContainer();
            if (!f.job_.FrameElement(localName, attributeCount, attributes, f.tail_))
                f.Decline();
        } catch (const std::exception&) {   // nothing may unwind through libxml2
            f.Decline();
        }
    }

    static void End(void* user, const xmlChar*, const xmlChar*, const xmlChar*)
    {
        Frame& f = *static_cast<Frame*>(user);
        if (!f.scopes_.empty())
            f.scopes_.pop_back();
    }

    // The wrappers of a piece: as deep as the container, the namespaces in scope on the outermost.
    void OpenContainer()
    {
        containerOpen_ = true;
        std::vector<std::pair<std::string, std::string>> inScope;   // later declarations replace
        for (const auto& scope : scopes_) {
            for (const auto& declaration : scope) {
                auto same = std::find_if(inScope.begin(), inScope.end(),
                                         [&](const auto& d) { return d.first == declaration.first; });
                if (same != inScope.end())
                    same->second = declaration.second;
                else
                    inScope.push_back(declaration);
            }
        }
        wrapperOpen_ = "<" + std::string(kWrapper);
        for (const auto& [prefix, uri] : inScope) {
            wrapperOpen_ += prefix.empty() ? " xmlns=\"" : " xmlns:" + prefix + "=\"";
            AppendEscaped(uri, wrapperOpen_);
            wrapperOpen_ += "\"";
        }
        wrapperOpen_ += ">";
        for (size_t depth = 1; depth < scopes_.size(); ++depth)
            wrapperOpen_ += "<" + std::string(kWrapper) + ">";
        for (size_t depth = 0; depth < scopes_.size(); ++depth)
            wrapperClose_ += "</" + std::string(kWrapper) + ">";
    }

    void Decline()
    {
        declined_ = true;
        xmlStopParser(ctxt_);
    }

    PieceJob& job_;
    std::string_view container_;
    xmlSAXHandler sax_{};
    xmlParserCtxtPtr ctxt_ = nullptr;
    std::vector<std::vector<std::pair<std::string, std::string>>> scopes_;
    bool containerOpen_ = false;
    bool tail_ = false;
    bool declined_ = false;
    std::string wrapperOpen_, wrapperClose_;
};

// Worker threads parsing pieces. The results are taken in the order the pieces were added, by the
// worker that finds the next one parsed (one worker at a time), so the caller's thread only cuts.
// A worker starts when a piece finds none idle, so a small part starts few.
class PiecePool {
public:
    PiecePool(PieceJob& job, unsigned workers)
        : job_(job), maxWorkers_(workers), maxInFlight_(size_t(workers) * 2)
    {
    }
    ~PiecePool()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
            work_.notify_all();
        }
        for (std::thread& t : threads_)
            t.join();
    }
    PiecePool(const PiecePool&) = delete;
    PiecePool& operator=(const PiecePool&) = delete;

    // A buffer for the next piece: one whose piece was taken, or a new one.
    std::string Buffer()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (spare_.empty())
            return std::string();
        std::string buffer = std::move(spare_.back());
        spare_.pop_back();
        buffer.clear();
        return buffer;
    }

    // Queues a piece, first waiting while too many are in flight; false once declined.
    bool Add(std::string xml)
    {
        bool start;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            room_.wait(lock, [&] {
                return declined_ || slots_.empty() ||
                       (slots_.size() < maxInFlight_ && inFlightBytes_ + xml.size() <= kMaxInFlightBytes);
            });
            if (declined_)
                return false;
            inFlightBytes_ += xml.size();
            slots_.emplace_back();
            slots_.back().xml = std::move(xml);
            // A worker is woken, or started, only when the pieces waiting outnumber the workers at
            // work, which take the next piece themselves when they are done: waking a worker for
            // every piece would cost a thread switch each.
            size_t waiting = taken_ + slots_.size() - next_;
            bool more = waiting > threads_.size() - idle_;
            if (more)
                work_.notify_one();
            start = more && idle_ == 0 && threads_.size() < maxWorkers_;
        }
        if (start)
            StartWorker();
        return true;
    }
    // Waits until every piece is parsed and taken; false when declined.
    bool Drain()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        room_.wait(lock, [this] { return declined_ || (slots_.empty() && !taking_); });
        return !declined_;
    }

private:
    struct Slot {
        std::string xml;
        std::unique_ptr<PieceResult> result;
        bool done = false;
    };

    void Decline()   // with the lock held
    {
        declined_ = true;
        stop_ = true;
        work_.notify_all();
        room_.notify_all();
    }

    void StartWorker()
    {
        try {
            threads_.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {   // the workers there are carry on
            if (threads_.empty())
                throw;
        }
    }

    void Work()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            ++idle_;
            work_.wait(lock, [this] { return stop_ || next_ < taken_ + slots_.size(); });
            --idle_;
            if (stop_)
                return;
            Slot* slot = &slots_[next_ - taken_];   // stays in place until it is done and taken
            ++next_;
            lock.unlock();
            std::unique_ptr<PieceResult> result;
            try {
                result = job_.Parse(slot->xml);
            } catch (const std::bad_alloc&) {   // a piece without a result declines the part
            }
            lock.lock();
            slot->result = std::move(result);
            slot->done = true;
            TakeReady(lock);
        }
    }

    // With the lock held: takes the parsed pieces at the front in order, unless another worker is
    // taking already (it looks at the front again after each piece, so none is missed).
    void TakeReady(std::unique_lock<std::mutex>& lock)
    {
        if (taking_)
            return;
        taking_ = true;
        while (!declined_ && !slots_.empty() && slots_.front().done) {
            std::unique_ptr<PieceResult> result = std::move(slots_.front().result);
            inFlightBytes_ -= slots_.front().xml.size();
            spare_.push_back(std::move(slots_.front().xml));
            slots_.pop_front();
            ++taken_;
            room_.notify_all();
            if (!result) {
                Decline();
                break;
            }
            lock.unlock();
            bool taken = false;
            try {
                taken = job_.Take(*result);
                job_.Recycle(std::move(result));
            } catch (const std::bad_alloc&) {
            }
            lock.lock();
            if (!taken)
                Decline();
        }
        taking_ = false;
        room_.notify_all();
    }

    PieceJob& job_;
    size_t maxWorkers_;
    size_t maxInFlight_;
    std::vector<std::thread> threads_;   // the caller's
    std::mutex mutex_;                   // guards everything below
    std::condition_variable work_;       // a piece to parse, or stop
    std::condition_variable room_;       // a piece was taken, or the part declined
    std::deque<Slot> slots_;             // front: the next to take; references stay valid as it grows
    size_t inFlightBytes_ = 0;           // XML bytes of the pieces in slots_
    size_t taken_ = 0;                   // pieces taken so far: slots_[i] is piece taken_ + i
    size_t next_ = 0;                    // the next piece for a worker
    size_t idle_ = 0;                    // workers waiting for a piece
    bool taking_ = false;                // a worker is taking results
    bool stop_ = false;
    bool declined_ = false;
    std::vector<std::string> spare_;     // buffers of taken pieces
};

unsigned WorkerCount(const PieceOptions& options)
{
    if (options.workers)
        return options.workers;
    unsigned processors = std::thread::hardware_concurrency();
    // The inflater and the caller's thread take one processor each; more workers would only hold
    // more pieces in memory.
    return std::clamp(processors > 2 ? processors - 2 : 1u, 2u, 6u);
}

// Appends up to kReadBytes inflated bytes to text: 1 read some, 0 at the end, -1 failed.
int ReadMore(PartPrefetch& reader, std::string& text)
{
    size_t old = text.size();
    text.resize(old + kReadBytes);
    int n = reader.Read(text.data() + old, int(kReadBytes));
    text.resize(old + size_t(std::max(n, 0)));
    return n > 0 ? 1 : n;
}

bool ParseParts(GsfInput* part, gsf_off_t size, std::string_view container, std::string_view item,
                PieceJob& job, const PieceOptions& options)
{
    PartPrefetch reader(part, size);
    Frame frame(job, container);
    PiecePool pool(job, WorkerCount(options));

    std::string text;
    PrologueScan scan(container, item);
    for (;;) {
        PrologueScan::Outcome outcome = scan.Scan(text);
        if (outcome == PrologueScan::kDecline)
            return false;
        if (outcome == PrologueScan::kFound)
            break;
        if (text.size() > kMaxPrologueBytes || ReadMore(reader, text) <= 0)
            return false;
    }
    if (!frame.FeedPrologue(std::string_view(text).substr(0, scan.ItemStart())))
        return false;

    // Each piece is built in place: the wrapper's start tags, the items, then the end tags.
    const std::string& open = frame.WrapperOpen();
    const std::string itemTag = "<" + scan.ItemQName();
    const size_t reserve = open.size() + options.pieceBytes + 2 * kReadBytes + frame.WrapperClose().size();
    std::string piece;
    piece.reserve(reserve);
    piece.append(open).append(text, scan.ItemStart());
    std::string().swap(text);
    size_t searchFrom = open.size() + options.pieceBytes;
    for (;;) {
        while (piece.size() > searchFrom) {
            size_t cut = FindTag(piece, itemTag, searchFrom);
            if (cut == std::string::npos) {
                searchFrom = std::max(searchFrom, piece.size() - std::min(piece.size(), itemTag.size()));
                break;
            }
            std::string next = pool.Buffer();
            next.reserve(reserve);
            next.append(open).append(piece, cut);
            piece.resize(cut);
            piece += frame.WrapperClose();
            if (!pool.Add(std::move(piece)))
                return false;
            piece = std::move(next);
            searchFrom = open.size() + options.pieceBytes;
        }
        if (piece.size() > kMaxPendingBytes)
            return false;
        int read = ReadMore(reader, piece);
        if (read < 0)
            return false;
        if (read == 0)
            break;
    }
    size_t end = FindTag(piece, "</" + scan.ContainerQName(), open.size());
    if (end == std::string::npos || !frame.FeedTail(std::string_view(piece).substr(end)))
        return false;
    piece.resize(end);
    piece += frame.WrapperClose();
    return pool.Add(std::move(piece)) && pool.Drain();
}

}  // namespace

bool ParseXmlInMemory(std::string_view xml, xmlSAXHandler& sax, void* user, xmlParserCtxtPtr& ctxt)
{
    sax.initialized = XML_SAX2_MAGIC;
    sax.serror = IgnoreError;
    MemoryReader reader{xml.data(), xml.size()};
    ctxt = xmlCreateIOParserCtxt(&sax, user, ReadMemory, CloseNothing, &reader, XML_CHAR_ENCODING_NONE);
    if (!ctxt)
        return false;
    xmlCtxtUseOptions(ctxt, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    bool ok = xmlParseDocument(ctxt) == 0 && ctxt->wellFormed && ctxt->errNo == XML_ERR_OK;
    if (ctxt->myDoc)
        xmlFreeDoc(ctxt->myDoc);
    xmlFreeParserCtxt(ctxt);
    ctxt = nullptr;
    return ok;
}

bool ParseInPieces(GsfInput* part, std::string_view container, std::string_view item, PieceJob& job,
                   const PieceOptions& options)
{
    gsf_off_t size = gsf_input_size(part);
    if (size < 0 || uint64_t(size) > kMaxPartBytes || options.pieceBytes == 0)
        return false;
    xmlInitParser();   // once, before parsers run on several threads
    try {
        return ParseParts(part, size, container, item, job, options);
    } catch (const std::exception&) {   // memory, or threads that could not start
        return false;
    }
}

}  // namespace cellpump
