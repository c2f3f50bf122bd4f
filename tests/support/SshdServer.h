// A throw-away SSH server for the tunnel tests: sshd on a loopback high port with its own host key, its own
// authorized_keys holding the test's user keys, an empty SSH folder for the client (known hosts), an ssh-agent on
// request, and, on request, a throw-away account with a random password and no login shell that only this sshd
// lets in (made with useradd as root and removed again).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace corelline::test {

struct STSshdOptions {
    bool publicKey = true;
    bool password = true;
    bool keyboardInteractive = true;
};

class SshdServer {
public:
    // Everything goes below `folder`; start() brings the server up.
    explicit SshdServer(std::string folder, STSshdOptions options = {});
    ~SshdServer();
    SshdServer(const SshdServer&) = delete;
    SshdServer& operator=(const SshdServer&) = delete;

    // Makes the keys and starts sshd; false (with the reason in `failure`) when that did not work.
    bool start();
    // Restarts sshd on the same port with a new host key.
    bool restartWithNewHostKey();
    // Ends the processes sshd forked for its connected clients (their SSH sessions drop).
    void killSessions();
    // Starts ssh-agent holding the plain user key; its socket path ("" on failure), for SSH_AUTH_SOCK.
    std::string startAgent();
    // Makes the throw-away account; false when it could not be made (not root, no useradd).
    bool createAccount();

    int port() const { return m_port; }
    const std::string& failure() const { return m_failure; }
    // The client's SSH folder (for the SSH-folder hook); its known_hosts starts missing.
    std::string clientFolder() const { return m_folder + "/client"; }
    std::string userKey() const { return m_folder + "/user_key"; }
    std::string passphraseKey() const { return m_folder + "/user_key_pass"; }
    static std::string passphrase() { return "tunnel pass phrase"; }
    // A key the server does not accept.
    std::string strangerKey() const { return m_folder + "/stranger_key"; }
    // The login of the key-authenticated user (the user running the tests).
    std::string userName() const;
    const std::string& accountName() const { return m_account; }
    const std::string& accountPassword() const { return m_accountPassword; }

private:
    bool writeConfig();
    bool makeHostKey();

    std::string m_folder;
    STSshdOptions m_options;
    int m_port = 0;
    std::string m_failure;
    BackgroundProcess m_sshd;
    BackgroundProcess m_agent;
    std::string m_account;
    std::string m_accountPassword;
};

}  // namespace corelline::test
