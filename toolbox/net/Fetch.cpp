// Fetch.cpp - HTTPS transfers over libcurl's easy interface, one worker thread at a time.
//  (1) CURLOPT_PROTOCOLS_STR and CURLOPT_REDIR_PROTOCOLS_STR are "https": no other scheme is ever spoken,
//      not even after a redirect.
//  (2) Peer and host verification stay on; CURLOPT_CAINFO is set only when the caller names a file.
//  (3) The limit is given to libcurl (announced lengths) and checked again in the write callbacks.
// libcurl is loaded by its shared-object name the first time a transfer starts, not at start-up: it and what it
// pulls in (TLS, Kerberos, LDAP, SSH: some two dozen shared objects) cost every start of the program a third
// of its dynamic linking, while only the update check and its downloads use them.
#include "toolbox/net/Fetch.h"

#include "toolbox/events/CarbonEvents.h"
#include "toolbox/SharedObjects.h"

#include <curl/curl.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr EventTimerInterval kPollInterval = 0.1;   // seconds between looks for a finished transfer

// What the worker tells the main thread while it runs, and the main thread's stop.
struct Progress {
    std::atomic<uint8_t> phase{kNetConnecting};
    std::atomic<uint64_t> received{0};
    std::atomic<int64_t> expected{-1};
    std::atomic<bool> cancel{false};
    NetProgress Snapshot() const
    {
        NetProgress p;
        p.phase = NetPhase(phase.load());
        p.received = received.load();
        p.expected = expected.load();
        return p;
    }
};

// libcurl's calls, with its own signatures (taken from its header, so a mismatch is a compile error here).
struct CurlCalls {
    decltype(&curl_global_init) global_init;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_perform) easy_perform;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_strerror) easy_strerror;
};

const CurlCalls* LoadCurl()
{
    // Kept loaded for the process's life (libcurl's global state is never cleaned up).
    void* library = dlopen(CORVANTINE_CURL_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    static CurlCalls calls;
    const bool all = ResolveSymbol(library, "curl_global_init", &calls.global_init) &&
                     ResolveSymbol(library, "curl_easy_init", &calls.easy_init) &&
                     ResolveSymbol(library, "curl_easy_setopt", &calls.easy_setopt) &&
                     ResolveSymbol(library, "curl_easy_perform", &calls.easy_perform) &&
                     ResolveSymbol(library, "curl_easy_getinfo", &calls.easy_getinfo) &&
                     ResolveSymbol(library, "curl_easy_cleanup", &calls.easy_cleanup) &&
                     ResolveSymbol(library, "curl_easy_strerror", &calls.easy_strerror);
    if (!all || calls.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return nullptr;
    return &calls;
}

// Loaded and initialised once for the process, from whichever thread starts the first transfer; null when
// libcurl cannot be loaded.
const CurlCalls* Curl()
{
    static const CurlCalls* const calls = LoadCurl();
    return calls;
}

struct Sink {
    uint64_t limit = 0;
    uint64_t received = 0;
    bool tooLarge = false;
    std::vector<uint8_t>* bytes = nullptr;   // a fetch
    int fd = -1;                             // a download
    bool writeFailed = false;
    Progress* progress = nullptr;            // an asynchronous transfer's
    const CurlCalls* calls = nullptr;
    CURL* curl = nullptr;
};

// Header lines: a status line begins an answer (a redirect's next answer starts afresh); the blank line
// that ends the headers tells the announced length.
size_t Header(char* data, size_t size, size_t count, void* user)
{
    Sink* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    if (!sink->progress)
        return n;
    if (n >= 5 && std::memcmp(data, "HTTP/", 5) == 0) {
        sink->progress->received = 0;
        sink->progress->expected = -1;
        sink->progress->phase = kNetConnected;
    } else if ((n == 2 && data[0] == '\r' && data[1] == '\n') || (n == 1 && data[0] == '\n')) {
        curl_off_t length = -1;
        if (sink->calls->easy_getinfo(sink->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK)
            sink->progress->expected = length > 0 ? int64_t(length) : -1;
    }
    return n;
}

int Cancelled(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const Sink* sink = static_cast<const Sink*>(user);
    return sink->progress && sink->progress->cancel.load() ? 1 : 0;   // non-zero: libcurl stops
}

size_t Write(char* data, size_t size, size_t count, void* user)
{
    Sink* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    if (sink->received + n > sink->limit) {
        sink->tooLarge = true;
        return 0;   // libcurl stops with a write error
    }
    sink->received += n;
    if (sink->progress) {
        sink->progress->received += n;
        sink->progress->phase = kNetReceiving;
    }
    if (sink->bytes) {
        sink->bytes->insert(sink->bytes->end(), data, data + n);
        return n;
    }
    size_t done = 0;
    while (done < n) {
        const ssize_t w = ::write(sink->fd, data + done, n - done);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0) {
            sink->writeFailed = true;
            return 0;
        }
        done += size_t(w);
    }
    return n;
}


NetResult Transfer(const std::string& url, uint64_t limit, const std::string& caFile, Sink* sink)
{
    NetResult result;
    if (!NetIsHTTPSAddress(url)) {
        result.status = kNetRefusedAddress;
        result.message = "only https addresses are fetched";
        return result;
    }
    const CurlCalls* calls = Curl();
    if (!calls) {
        result.status = kNetConnectFailed;
        result.message = "the network library (libcurl) could not be loaded";
        return result;
    }
    CURL* curl = calls->easy_init();
    if (!curl) {
        result.status = kNetConnectFailed;
        result.message = "the transfer could not be set up";
        return result;
    }
    char error[CURL_ERROR_SIZE] = {};
    sink->limit = limit;
    calls->easy_setopt(curl, CURLOPT_URL, url.c_str());
    calls->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    calls->easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    calls->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    calls->easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    calls->easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    calls->easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty())
        calls->easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
    calls->easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limit));
    calls->easy_setopt(curl, CURLOPT_TIMEOUT, kNetTimeoutSeconds);
    calls->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    calls->easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    calls->easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write);
    calls->easy_setopt(curl, CURLOPT_WRITEDATA, sink);
    calls->easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    sink->calls = calls;
    sink->curl = curl;
    calls->easy_setopt(curl, CURLOPT_HEADERFUNCTION, Header);
    calls->easy_setopt(curl, CURLOPT_HEADERDATA, sink);
    calls->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Cancelled);
    calls->easy_setopt(curl, CURLOPT_XFERINFODATA, sink);
    calls->easy_setopt(curl, CURLOPT_NOPROGRESS, sink->progress ? 0L : 1L);
    const CURLcode code = calls->easy_perform(curl);
    calls->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.httpStatus);
    calls->easy_cleanup(curl);
    if (code == CURLE_OK)
        return result;
    if (code == CURLE_ABORTED_BY_CALLBACK) {
        result.status = kNetCancelled;
        result.message = "the transfer was cancelled";
    } else if (sink->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result.status = kNetTooLarge;
        result.message = "the server sent more than " + std::to_string(limit) + " bytes";
    } else if (sink->writeFailed) {
        result.status = kNetFileError;
        result.message = "the downloaded file could not be written";
    } else if (code == CURLE_HTTP_RETURNED_ERROR) {
        result.status = kNetHTTPError;
        result.message = "the server answered " + std::to_string(result.httpStatus);
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
        result.status = kNetRefusedAddress;
        result.message = "the server redirected to an address that is not https";
    } else {
        result.status = kNetConnectFailed;
        result.message = error[0] ? error : calls->easy_strerror(code);
    }
    return result;
}

// The file name a download takes: the address's last path part, letters, digits, '.', '-' and '_' only,
// never starting with '.'.
std::string DownloadName(const std::string& url)
{
    std::string path = url.substr(0, url.find_first_of("?#"));
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    std::string clean;
    for (char c : name)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
            c == '_')
            clean.push_back(c);
    while (!clean.empty() && clean[0] == '.')
        clean.erase(0, 1);
    if (clean.size() > 200)
        clean.resize(200);
    return clean.empty() ? std::string("update-download") : clean;
}

// A new file in folder, created exclusively: name, else name-1, name-2 ... before its extension.
int CreateNew(const std::string& folder, const std::string& name, std::string* path)
{
    const size_t dot = name.find_last_of('.');
    const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    const std::string extension = dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot);
    for (int n = 0; n < 1000; ++n) {
        *path = folder + "/" + (n == 0 ? name : stem + "-" + std::to_string(n) + extension);
        const int fd = ::open(path->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// ---- The worker and its poll --------------------------------------------------------------------------

struct Job {
    // A transfer still running when the program ends is waited for (at most its time-out): the worker
    // writes into this record.
    ~Job()
    {
        if (worker.joinable())
            worker.join();
    }
    std::thread worker;
    std::atomic<bool> finished{false};
    NetResult result;
    NetDoneProc done;
    NetProgressProc progress;
    Progress state;
    NetProgress told;   // what progress last heard
    bool toldOnce = false;
    EventLoopTimerRef timer = nullptr;
};
std::unique_ptr<Job> gJob;   // the main thread's; the worker writes only result, state and finished
std::vector<std::unique_ptr<Job>> gStopping;   // cancelled jobs whose workers have not yet ended

void Poll(EventLoopTimerRef, void* user)
{
    Job* job = static_cast<Job*>(user);
    if (job != gJob.get()) {
        for (auto it = gStopping.begin(); it != gStopping.end(); ++it)
            if (it->get() == job && job->finished.load(std::memory_order_acquire)) {
                job->worker.join();
                RemoveEventLoopTimer(job->timer);
                gStopping.erase(it);
                break;
            }
        return;
    }
    if (job->progress) {
        const NetProgress now = job->state.Snapshot();
        if (!job->toldOnce || now.phase != job->told.phase || now.received != job->told.received ||
            now.expected != job->told.expected) {
            job->told = now;
            job->toldOnce = true;
            const NetProgressProc progress = job->progress;   // it may cancel the job
            progress(now);
        }
    }
    if (job != gJob.get() || !job->finished.load(std::memory_order_acquire))
        return;
    std::unique_ptr<Job> done = std::move(gJob);
    done->worker.join();
    RemoveEventLoopTimer(done->timer);
    if (done->done)
        done->done(done->result);
}

bool Start(std::function<NetResult(Progress*)> work, NetDoneProc done, NetProgressProc progress)
{
    if (gJob)
        return false;
    auto job = std::make_unique<Job>();
    job->done = std::move(done);
    job->progress = std::move(progress);
    if (InstallEventLoopTimer(GetMainEventLoop(), kPollInterval, kPollInterval, NewEventLoopTimerUPP(Poll), job.get(),
                              &job->timer) != noErr)
        return false;
    Job* raw = job.get();
    job->worker = std::thread([raw, work = std::move(work)] {
        raw->result = work(&raw->state);
        raw->finished.store(true, std::memory_order_release);
    });
    gJob = std::move(job);
    return true;
}

NetResult Fetch(const std::string& url, uint64_t limit, const std::string& caFile, Progress* progress)
{
    std::vector<uint8_t> bytes;
    Sink sink;
    sink.bytes = &bytes;
    sink.progress = progress;
    NetResult result = Transfer(url, limit, caFile, &sink);
    if (result.status == kNetOK)
        result.bytes = std::move(bytes);
    return result;
}

NetResult Download(const std::string& url, const std::string& folder, uint64_t limit, const std::string& caFile,
                   Progress* progress)
{
    NetResult result;
    if (!NetIsHTTPSAddress(url)) {
        result.status = kNetRefusedAddress;
        result.message = "only https addresses are fetched";
        return result;
    }
    std::string path;
    Sink sink;
    sink.progress = progress;
    sink.fd = CreateNew(folder, DownloadName(url), &path);
    if (sink.fd < 0) {
        result.status = kNetFileError;
        result.message = "no new file could be made in " + folder + ": " + std::strerror(errno);
        return result;
    }
    result = Transfer(url, limit, caFile, &sink);
    const bool closed = ::close(sink.fd) == 0;
    if (result.status == kNetOK && !closed) {
        result.status = kNetFileError;
        result.message = "the downloaded file could not be written";
    }
    if (result.status != kNetOK)
        ::unlink(path.c_str());   // only the file this download made
    else
        result.path = path;
    return result;
}

}  // namespace

bool NetIsHTTPSAddress(const std::string& url)
{
    static const char kScheme[] = "https://";
    if (url.compare(0, sizeof kScheme - 1, kScheme) != 0)
        return false;
    const size_t hostEnd = url.find_first_of("/?#", sizeof kScheme - 1);
    return (hostEnd == std::string::npos ? url.size() : hostEnd) > sizeof kScheme - 1;
}

NetResult NetFetch(const std::string& url, uint64_t limit, const std::string& caFile)
{
    return Fetch(url, limit, caFile, nullptr);
}

NetResult NetDownload(const std::string& url, const std::string& folder, uint64_t limit, const std::string& caFile)
{
    return Download(url, folder, limit, caFile, nullptr);
}

bool NetFetchAsync(const std::string& url, uint64_t limit, const std::string& caFile, NetDoneProc done,
                   NetProgressProc progress)
{
    return Start([=](Progress* p) { return Fetch(url, limit, caFile, p); }, std::move(done), std::move(progress));
}

bool NetDownloadAsync(const std::string& url, const std::string& folder, uint64_t limit, const std::string& caFile,
                      NetDoneProc done, NetProgressProc progress)
{
    return Start([=](Progress* p) { return Download(url, folder, limit, caFile, p); }, std::move(done),
                 std::move(progress));
}

bool NetTransferRunning() { return gJob != nullptr || !gStopping.empty(); }

void NetCancelTransfer()
{
    if (!gJob)
        return;
    // The worker stops at libcurl's next progress call; its record waits aside until then, and a new
    // transfer may start at once.
    gJob->state.cancel = true;
    gJob->done = nullptr;
    gJob->progress = nullptr;
    gStopping.push_back(std::move(gJob));
}
