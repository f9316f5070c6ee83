// Fetch.h - fetching a document and downloading a file over HTTPS, over libcurl.
//
// Only https addresses are fetched, and redirects only to https; the server's certificate and host name are
// always verified, against the system's certificate store or, when caFile is not empty, against that file
// only (tests name their own authority). Every transfer has a byte limit, checked against the announced
// length before any data and against the data as it arrives, and a time-out. Nothing fetched is ever run.
//
// A download goes into a new file created exclusively in folder (never over an existing file), named from
// the address's last path part; a transfer that fails removes only the partial file it made.
//
// NetFetchAsync and NetDownloadAsync run the transfer on a worker thread and hand the result to done on
// the main thread, from an event-loop timer that looks every 100 ms: the loop needs no other wake-up. The
// same timer hands the transfer's progress to a progress procedure when it has moved; NetCancelTransfer
// stops the transfer, after which neither procedure is called again.
#pragma once

#include "toolbox/Types.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum NetStatus : int16_t {
    kNetOK = 0,
    kNetRefusedAddress = 1,    // not https, or no host
    kNetConnectFailed = 2,     // no connection, name not found, time-out, certificate refused
    kNetTooLarge = 3,          // more bytes than the limit
    kNetHTTPError = 4,         // the server answered with a status of 400 or above
    kNetFileError = 5,         // the download's file could not be made or written
    kNetCancelled = 6,
};

struct NetResult {
    NetStatus status = kNetOK;
    std::string message;           // why, in words, when status is not kNetOK
    long httpStatus = 0;
    std::vector<uint8_t> bytes;    // NetFetch: the body
    std::string path;              // NetDownload: the new file
};

constexpr long kNetTimeoutSeconds = 60;

// True for an address a transfer may use: https:// and a host.
bool NetIsHTTPSAddress(const std::string& url);

NetResult NetFetch(const std::string& url, uint64_t limit, const std::string& caFile);
NetResult NetDownload(const std::string& url, const std::string& folder, uint64_t limit, const std::string& caFile);

// Where a transfer stands.
enum NetPhase : uint8_t {
    kNetConnecting = 0,   // no answer from the server yet
    kNetConnected = 1,    // the server's answer has begun (each answer of a redirect starts afresh)
    kNetReceiving = 2,    // its body is arriving
};
struct NetProgress {
    NetPhase phase = kNetConnecting;
    uint64_t received = 0;   // bytes of the current answer's body
    int64_t expected = -1;   // the length the server announced; -1 when it gave none
};

using NetDoneProc = std::function<void(const NetResult&)>;
using NetProgressProc = std::function<void(const NetProgress&)>;
// Starts the transfer; false (done is not called) when one started here, not cancelled, is still running. progress (when
// given) hears of each change seen at the timer's looks, before done.
bool NetFetchAsync(const std::string& url, uint64_t limit, const std::string& caFile, NetDoneProc done,
                   NetProgressProc progress = {});
bool NetDownloadAsync(const std::string& url, const std::string& folder, uint64_t limit, const std::string& caFile,
                      NetDoneProc done, NetProgressProc progress = {});
// True while a transfer started by the calls above has not yet handed over its result (or, cancelled, has
// not yet stopped).
bool NetTransferRunning();
// Stops the running transfer at once as far as the caller is concerned: neither of its procedures is
// called again, and a download's partial file is removed when the worker stops (within a second).
void NetCancelTransfer();
