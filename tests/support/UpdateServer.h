// UpdateServer.h - a local HTTPS server for the tests of the update check: a certificate made with openssl
// at the test's time, python3's http.server in ssl over a scratch folder, each request's path logged.
#pragma once

#include "tests/support/ScratchFiles.h"
#include "tests/support/TestPaths.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Runs an HTTPS server as a child process for one test and reads back what it was asked for. The
// constructor makes a key and certificate with Run, spawns the server script and waits until the
// script has written its port; Address builds its URLs from that port. After that the test and the
// server meet in the www folder: Serve puts files there and Requests reads the log there. Check ok
// first, since port stays empty when start-up failed.
extern char** environ;

namespace test_support {

// Runs a program (its output to /dev/null) and answers its exit status.
inline int Run(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    // posix_spawnp finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    // A program ended by a signal has no exit status, so it answers -1, as one that could not be
    // spawned does.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened reads as an empty string; the wait for the port relies on this.
inline std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// python3 http.server in ssl, serving the files of its folder, logging each request's path.
class UpdateServer {
public:
    UpdateServer()
    {
        cert = folder.Path("cert.pem");
        const std::string key = folder.Path("key.pem");
        // -nodes leaves the key without a passphrase, so nothing prompts for one. The address is
        // also given as an IP subjectAltName, which TLS clients match when a URL names an IP
        // address.
        ok = Run({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert, "-days", "2",
                  "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"}) == 0;
        std::filesystem::create_directory(folder.Path("www"));
        const std::string script = std::string(CORVANTINE_SOURCE_DIR) + "/tests/support/update_server.py";
        std::vector<std::string> args = {"python3", script, folder.Path("www"), cert, key};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ok = ok && posix_spawnp(&pid_, "python3", nullptr, nullptr, argv.data(), environ) == 0;
        // Polls for at most 500 x 20 ms, about 10 seconds, and not at all when an earlier step
        // failed.
        for (int i = 0; ok && i < 500 && port.empty(); ++i) {
            port = Read(folder.Path("www/port"));
            if (port.empty())
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ok = ok && !port.empty();
    }
    ~UpdateServer()
    {
        // pid_ is still 0 when the certificate could not be made, and kill with 0 would signal the
        // test's own process group.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            // Reaps the child, so that it has ended before folder, a member, is destroyed after
            // this body.
            waitpid(pid_, nullptr, 0);
        }
    }
    std::string Address(const std::string& path) const { return "https://127.0.0.1:" + port + "/" + path; }
    void Serve(const std::string& path, const std::string& bytes) const
    {
        // The stream is a temporary, closed at the end of the statement, so the bytes are written
        // out before Serve returns.
        std::ofstream(folder.Path("www/" + path), std::ios::binary) << bytes;
    }
    std::vector<std::string> Requests() const
    {
        std::vector<std::string> lines;
        std::istringstream in(Read(folder.Path("www/requests")));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    pid_t Pid() const { return pid_; }

    test_support::ScratchFolder folder{"update-server"};
    std::string cert;
    std::string port;
    bool ok = false;

private:
    pid_t pid_ = 0;
};

}  // namespace test_support
