#pragma once
// Starts tls_test_server.py for one test suite: local HTTPS servers with a test
// certificate authority made at start (and one from another authority), a plain
// http server, a server that never answers and a port nobody listens on. The server
// ends when this object closes its standard input.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

namespace tiptoe::test {

class TlsTestServer {
 public:
  /// @param capPlus the size of the body that is one byte over the reader's cap.
  explicit TlsTestServer(size_t capPlus) {
    char folder[] = "/tmp/tiptoe-tls-XXXXXX";
    if (!mkdtemp(folder)) return;
    m_folder = folder;
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    m_pid = fork();
    if (m_pid == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      close(in[1]);
      close(out[0]);
      std::string cap = std::to_string(capPlus);
      execlp("python3", "python3", TIPTOE_TLS_SERVER, m_folder.c_str(), cap.c_str(), nullptr);
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    m_stdin = in[1];
    FILE* f = fdopen(out[0], "r");
    char line[1024] = {};
    if (f && std::fgets(line, sizeof line, f)) {
      nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
      if (j.is_object()) {
        good = j["good"], other = j["other"], plain = j["plain"], silent = j["silent"], closed = j["closed"];
        caFile = j["ca"];
      }
    }
    if (f) std::fclose(f);
  }
  ~TlsTestServer() {
    if (m_stdin >= 0) close(m_stdin);
    if (m_pid > 0) {
      // It leaves when its input closes; a stalled request thread may keep it: end it.
      for (int i = 0; i < 50; ++i) {
        if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
          m_pid = -1;
          break;
        }
        usleep(20000);
      }
      if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
      }
    }
    if (!m_folder.empty()) std::system(("rm -rf '" + m_folder + "'").c_str());
  }
  TlsTestServer(const TlsTestServer&) = delete;
  TlsTestServer& operator=(const TlsTestServer&) = delete;

  bool ok() const { return good > 0 && !caFile.empty(); }
  std::string https(int port, const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port) + path;
  }
  std::string url(const std::string& path) const { return https(good, path); }

  int good = 0, other = 0, plain = 0, silent = 0, closed = 0;
  std::string caFile;

 private:
  std::string m_folder;
  pid_t m_pid = -1;
  int m_stdin = -1;
};

}  // namespace tiptoe::test
