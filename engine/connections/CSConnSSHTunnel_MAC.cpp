// The libssh tunnel: connection attempts, host-key verification, login and the forwarding loop.
#include "engine/connections/CSConnSSHTunnel_MAC.h"

#include <arpa/inet.h>
#include <libssh/callbacks.h>
#include <libssh/libssh.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/connections/SSHLog.h"
#include "engine/model/CMBookmarkedPath.h"
#include "engine/model/CMSSL.h"
#include "engine/model/CMServerSettings.h"
#include "engine/model/ICMServerSettingsSupport.h"
#include "engine/runtime/CSBridgeCallbacks.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ICSSecurityCenter.h"
#include "engine/runtime/ICSSyncCondition.h"
#include "engine/runtime/ICSSyncLock.h"
#include "engine/runtime/ICSThread.h"
#include "engine/runtime/ICSUserDefinedFilePathAccessCenter.h"

namespace {

constexpr std::int32_t kPauseMilliseconds = 30;
constexpr int kSlotCount = 1024;
constexpr int kChunk = 1024;
constexpr int kPollMilliseconds = 10;
constexpr int kReadableRoundsBeforeIgnore = 20;

void signal(ICSSyncCondition* condition) {
    ICSSyncCondition::Token* token = condition->lock();
    condition->setSignaled(token, true);
    condition->notifyAll();
    condition->unlock(token);
}

void waitFor(ICSSyncCondition* condition) {
    ICSSyncCondition::Token* token = condition->lock();
    condition->wait(token);
    condition->unlock(token);
}

void printSystemError(const char* prefix) { std::perror(prefix); }

// The server key's hashes: SHA-1 as colon-separated lower-case hex, SHA-256 as "SHA256:" and Base64, and its type.
struct STServerKey {
    std::string sha1;
    std::string sha256;
    std::string type;
};

STServerKey serverKey(ssh_session session) {
    STServerKey result;
    ssh_key key = nullptr;
    if (ssh_get_server_publickey(session, &key) != SSH_OK || key == nullptr) return result;
    result.type = ssh_key_type_to_char(ssh_key_type(key)) != nullptr ? ssh_key_type_to_char(ssh_key_type(key)) : "";
    unsigned char* hash = nullptr;
    size_t length = 0;
    if (ssh_get_publickey_hash(key, SSH_PUBLICKEY_HASH_SHA1, &hash, &length) == 0) {
        char* hexa = ssh_get_hexa(hash, length);
        if (hexa != nullptr) result.sha1 = hexa;
        ssh_string_free_char(hexa);
        ssh_clean_pubkey_hash(&hash);
    }
    if (ssh_get_publickey_hash(key, SSH_PUBLICKEY_HASH_SHA256, &hash, &length) == 0) {
        char* fingerprint = ssh_get_fingerprint_hash(SSH_PUBLICKEY_HASH_SHA256, hash, length);
        if (fingerprint != nullptr) result.sha256 = fingerprint;
        ssh_string_free_char(fingerprint);
        ssh_clean_pubkey_hash(&hash);
    }
    ssh_key_free(key);
    return result;
}

// One client of the local port and the channel that carries it.
struct STSlot {
    int socket = -1;
    ssh_channel channel = nullptr;
};

void freeSlot(STSlot& slot) {
    if (slot.channel != nullptr) {
        ssh_channel_free(slot.channel);
        slot.channel = nullptr;
    }
    if (slot.socket >= 0) ::close(slot.socket);
    slot.socket = -1;
}

// Sends every byte; false when the client cannot take them (the client is then closed, never half-fed).
bool sendAll(int socket, const char* bytes, int count) {
    int sent = 0;
    while (sent < count) {
        const ssize_t now = ::send(socket, bytes + sent, static_cast<size_t>(count - sent), MSG_NOSIGNAL);
        if (now < 0) {
            if (errno == EINTR) continue;
            printSystemError("send");
            return false;
        }
        sent += static_cast<int>(now);
    }
    return true;
}

}  // namespace

// What one run of the thread body works with: the settings it read, the session of the current attempt and the
// thread's stop flag.
struct STSSHTunnelRun {
    std::atomic<bool>* stop = nullptr;
    std::string host;
    int port = 22;
    std::string userName;
    std::string privateKeyPath;
    std::int32_t method = 0;
    std::string password;
    std::string passphrase;
    std::string remoteHost;
    std::uint32_t remotePort = 0;
    ssh_session session = nullptr;
    bool reportedFailure = false;
};

CSConnSSHTunnel_MAC::CSConnSSHTunnel_MAC(ICSAppFactory* appFactory, CMServerSettings* settings)
    : CSConnSSHTunnel(appFactory, settings),
      m_syncConditionFactory(appFactory->getSyncConditionFactory()),
      m_syncLockFactory(appFactory->getSyncLockFactory()),
      m_threadFactory(appFactory->getThreadFactory()),
      m_threadHelperFactory(appFactory->getThreadHelperFactory()),
      m_securityCenterFactory(appFactory->getSecurityCenterFactory()),
      m_ready(m_syncConditionFactory->create()),
      m_tunnelLock(m_syncLockFactory->createRecursiveMutex()) {
    loadSSHLogSettings();
}

CSConnSSHTunnel_MAC::~CSConnSSHTunnel_MAC() {
    closeTunnel();
    delete m_tunnelLock;
    delete m_ready;
}

std::int32_t CSConnSSHTunnel_MAC::establishTunnel(const std::string& remoteHost, std::int32_t& port) {
    const std::int32_t result =
        createTunnel(&m_thread, m_settings, remoteHost, static_cast<std::uint32_t>(port));
    port = m_localPort.load();
    return result;
}

std::int32_t CSConnSSHTunnel_MAC::closeTunnel() {
    if (m_thread != nullptr) {
        m_thread->stop();
        delete m_thread;  // waits for the body to return
        m_thread = nullptr;
    }
    return 0;
}

std::int32_t CSConnSSHTunnel_MAC::createTunnel(ICSThread** thread, CMServerSettings* settings,
                                               const std::string& remoteHost, std::uint32_t remotePort) {
    m_lastError = 0;
    m_handedError = 0;
    ICSSyncCondition* start = m_syncConditionFactory->create();
    *thread = m_threadFactory->create(CSThreadStopBody([this, start, settings, remoteHost,
                                                        remotePort](std::atomic<bool>* stop) {
        threadBody(stop, start, settings, remoteHost, remotePort);
    }));
    (*thread)->start();
    waitFor(start);
    waitFor(m_ready);
    delete start;
    const std::int32_t result = m_lastError.load();
    m_handedError = result;
    return result;
}

std::int32_t CSConnSSHTunnel_MAC::recordError(std::int32_t code, const std::string& text) {
    ICSErrorCenter* errors = m_appFactory->getErrorCenterFactory()->getShared();
    const std::int32_t previous = m_lastError.load();
    if (previous != 0 && previous != m_handedError.load()) errors->removeError(previous);
    const std::int32_t number = errors->addError(CSErrorName::CCErrorSSH, text + " (" + std::to_string(code) + ")");
    m_lastError = number;
    return number;
}

void CSConnSSHTunnel_MAC::signalReady() { signal(m_ready); }

void CSConnSSHTunnel_MAC::threadBody(std::atomic<bool>* stop, ICSSyncCondition* start, CMServerSettings* settings,
                                     const std::string& remoteHost, std::uint32_t remotePort) {
    m_tunnelLock->lock();
    signal(start);

    STSSHTunnelRun run;
    run.stop = stop;
    run.remoteHost = remoteHost;
    run.remotePort = remotePort;
    CMBookmarkedPath privateKey;
    auto* ssh = dynamic_cast<ICMServerSettingsSupportSSH*>(settings);
    if (CMConnSSHTunnel* record = ssh != nullptr ? ssh->getSshTunnel() : nullptr) {
        ICSSecurityCenter* security = m_securityCenterFactory->getShared();
        run.host = record->host;
        run.port = static_cast<int>(record->port);
        run.userName = record->userName;
        privateKey = record->privateKeyFile();
        run.privateKeyPath = privateKey.getPath();
        run.method = record->authenticationMethod;
        if (!record->password.empty()) run.password = security->decryptText(record->password);
        if (!record->passphrase.empty()) run.passphrase = security->decryptText(record->passphrase);
    }
    ICSUserDefinedFilePathAccessCenter* access =
        m_appFactory->getUserDefinedFilePathAccessCenterFactory()->getCenter();
    const bool accessing = access->startAccessing(privateKey);
    std::unique_ptr<ICSThreadHelper> helper(m_threadHelperFactory->create());
    ICSNotificationCenter* notifications = m_appFactory->getNotificationCenterFactory()->getShared();

    while (!stop->load()) {
        run.session = ssh_new();
        if (run.session == nullptr) {
            helper->sleep(kPauseMilliseconds);
            continue;
        }
        const std::int32_t connected = connectOnce(run);
        if (connected != 0) {
            ssh_disconnect(run.session);
            ssh_free(run.session);
            run.session = nullptr;
            if (connected < 0) break;  // host key or login refused: the thread ends for good
            helper->sleep(kPauseMilliseconds);
            continue;
        }
        const std::int32_t forwarded = forward(run);
        if (forwarded != 0) helper->sleep(kPauseMilliseconds);
        ssh_disconnect(run.session);
        ssh_free(run.session);
        run.session = nullptr;
    }

    if (accessing) access->stopAccessing(privateKey);
    notifications->postNotification(CSNotificationName::SSHTunnelWillClose, this, nullptr);
    m_tunnelLock->unlock();
    signalReady();
}

// 0 when logged in; 1 when the connection failed (try again); -1 when the host key or the login was refused.
std::int32_t CSConnSSHTunnel_MAC::connectOnce(STSSHTunnelRun& run) {
    ssh_session session = run.session;
    const std::string folder = [] {
        const STBridgeCallbacks callbacks = CSBridgeCallbacks::current();
        return callbacks.sshFolder ? callbacks.sshFolder() : std::string();
    }();
    if (!folder.empty()) {
        ssh_options_set(session, SSH_OPTIONS_SSH_DIR, folder.c_str());
        const std::string knownHosts = folder + "/known_hosts";
        ssh_options_set(session, SSH_OPTIONS_KNOWNHOSTS, knownHosts.c_str());
    }
    ssh_options_set(session, SSH_OPTIONS_HOST, run.host.c_str());
    ssh_options_set(session, SSH_OPTIONS_PORT, &run.port);
    ssh_options_set(session, SSH_OPTIONS_USER, run.userName.c_str());
    if (!run.privateKeyPath.empty()) ssh_options_set(session, SSH_OPTIONS_IDENTITY, run.privateKeyPath.c_str());
    int verbosity = isSSHLogEnabled() ? SSH_LOG_PROTOCOL : SSH_LOG_NOLOG;
    ssh_options_set(session, SSH_OPTIONS_LOG_VERBOSITY, &verbosity);
    ssh_set_log_callback(writeSSHLogLine);

    const int rc = ssh_connect(session);
    if (rc != SSH_OK) {
        recordError(rc, ssh_get_error(session));
        if (!run.reportedFailure) {
            run.reportedFailure = true;
            signalReady();
        }
        return 1;
    }
    if (checkHostKey(run) != 0) return -1;
    if (const std::int32_t code = authenticate(run); code != 0) {
        recordError(code, ssh_get_error(session));
        return -1;
    }
    return 0;
}

std::int32_t CSConnSSHTunnel_MAC::checkHostKey(STSSHTunnelRun& run) {
    ssh_session session = run.session;
    const ssh_known_hosts_e state = ssh_session_is_known_server(session);
    switch (state) {
        case SSH_KNOWN_HOSTS_OK:
            return 0;
        case SSH_KNOWN_HOSTS_NOT_FOUND:
        case SSH_KNOWN_HOSTS_UNKNOWN: {
            // An unknown key is recorded only when the user accepted it; without anyone to ask it is refused.
            const STServerKey key = serverKey(session);
            const STBridgeCallbacks callbacks = CSBridgeCallbacks::current();
            const bool accepted = callbacks.sshAcceptHostKey &&
                                  callbacks.sshAcceptHostKey(run.host, run.port, key.type, key.sha256, key.sha1);
            if (!accepted) {
                return recordError(kHostKeyNotAccepted,
                                   "The server key is not known and was not accepted.\nServer key hash: " + key.sha1);
            }
            if (ssh_session_update_known_hosts(session) != SSH_OK) {
                return recordError(kHostKeyNotRecorded, ssh_get_error(session));
            }
            return 0;
        }
        case SSH_KNOWN_HOSTS_CHANGED:
            return recordError(kHostKeyChanged,
                               "The server key has changed. Either you are under attack or the administrator "
                               "changed the key.\nNew server key hash: " +
                                   serverKey(session).sha1);
        case SSH_KNOWN_HOSTS_OTHER:
            return recordError(kHostKeyOtherType,
                               "The server gave use a key of a type while we had an other type recorded. It is a "
                               "possible attack.\nNew server key hash: " +
                                   serverKey(session).sha1);
        default:
            return recordError(kHostKeyOther, ssh_get_error(session));
    }
}

std::int32_t CSConnSSHTunnel_MAC::authenticate(STSSHTunnelRun& run) {
    ssh_session session = run.session;
    if (!m_agentFailed) {
        if (ssh_userauth_agent(session, nullptr) == SSH_AUTH_SUCCESS) return 0;
        m_agentFailed = true;
    }
    if (ssh_userauth_none(session, nullptr) == SSH_AUTH_SUCCESS) return 0;
    const int methods = ssh_userauth_list(session, nullptr);

    if ((methods & SSH_AUTH_METHOD_PUBLICKEY) != 0 && run.method == CMConnSSHTunnel::AuthPublicKey) {
        ssh_key privateKey = nullptr;
        if (ssh_pki_import_privkey_file(run.privateKeyPath.c_str(),
                                        run.passphrase.empty() ? nullptr : run.passphrase.c_str(), nullptr, nullptr,
                                        &privateKey) != SSH_OK) {
            return kKeyImport;
        }
        ssh_key publicKey = nullptr;
        if (ssh_pki_export_privkey_to_pubkey(privateKey, &publicKey) != SSH_OK) {
            ssh_key_free(privateKey);
            return kKeyPublic;
        }
        const int answer = ssh_userauth_publickey(session, nullptr, privateKey);
        ssh_key_free(publicKey);
        ssh_key_free(privateKey);
        return answer == SSH_AUTH_SUCCESS ? 0 : kKeyRefused;
    }

    if ((methods & SSH_AUTH_METHOD_INTERACTIVE) != 0 && run.method == CMConnSSHTunnel::AuthPassword) {
        int answer = ssh_userauth_kbdint(session, nullptr, nullptr);
        while (answer == SSH_AUTH_INFO) {
            const int prompts = ssh_userauth_kbdint_getnprompts(session);
            for (int i = 0; i < prompts; ++i) {
                ssh_userauth_kbdint_setanswer(session, static_cast<unsigned int>(i), run.password.c_str());
            }
            answer = ssh_userauth_kbdint(session, nullptr, nullptr);
        }
        if (answer == SSH_AUTH_SUCCESS) return 0;
    }

    if ((methods & SSH_AUTH_METHOD_PASSWORD) == 0 || run.method != CMConnSSHTunnel::AuthPassword) {
        return kNoUsableMethod;
    }
    return ssh_userauth_password(session, nullptr, run.password.c_str()) == SSH_AUTH_SUCCESS ? 0
                                                                                             : kPasswordRefused;
}

// 0 when stopped or when the listening socket could not be made, 1 when the SSH session dropped.
std::int32_t CSConnSSHTunnel_MAC::forward(STSSHTunnelRun& run) {
    ssh_session session = run.session;
    std::array<STSlot, kSlotCount> slots{};
    std::array<char, kChunk> buffer{};

    // A listening socket that cannot be made is a failure of this attempt: the caller of establishTunnel hears of
    // it instead of waiting for a port that never comes.
    const auto listenFailed = [&](int listener, const char* step, std::int32_t code) {
        const std::string reason = std::strerror(errno);
        printSystemError(step);
        if (listener >= 0) ::close(listener);
        recordError(code, std::string("Cannot open the tunnel's local port: ") + step + ": " + reason);
        signalReady();
        return code;
    };
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0) return listenFailed(-1, "socket", kListenSocket);
    int reuse = 1;
    if (::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse) != 0) {
        return listenFailed(listener, "setsockopt", kListenOption);
    }
    ssh_set_blocking(session, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        return listenFailed(listener, "bind", kListenBind);
    }
    socklen_t length = sizeof address;
    if (::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return listenFailed(listener, "getsockname", kListenAddress);
    }
    // Listening before the port is announced, so that a client told the port is never refused.
    if (::listen(listener, 3) != 0) return listenFailed(listener, "listen", kListenListen);
    m_localPort = ntohs(address.sin_port);
    std::string portText = std::to_string(m_localPort.load());
    m_appFactory->getNotificationCenterFactory()->getShared()->postNotification(
        CSNotificationName::SSHTunnelPortChanged, this, &portText);
    signalReady();

    const int sshSocket = ssh_get_fd(session);
    int readableRounds = 0;
    std::vector<pollfd> polled;
    std::vector<int> polledSlot;
    while (ssh_is_connected(session) != 0 && !run.stop->load()) {
        polled.clear();
        polledSlot.clear();
        polled.push_back({listener, POLLIN, 0});
        polled.push_back({sshSocket, POLLIN, 0});
        for (int i = 0; i < kSlotCount; ++i) {
            if (slots[i].socket < 0) continue;
            polled.push_back({slots[i].socket, POLLIN, 0});
            polledSlot.push_back(i);
        }
        if (::poll(polled.data(), polled.size(), kPollMilliseconds) < 0) {
            if (errno == EINTR) continue;
            printSystemError("poll");
            break;
        }
        std::array<bool, kSlotCount> readable{};
        for (std::size_t i = 0; i < polledSlot.size(); ++i) {
            readable[polledSlot[i]] = (polled[i + 2].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
        }

        if ((polled[0].revents & POLLIN) != 0) {
            const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) {
                printSystemError("accept");
                break;
            }
            STSlot* free = nullptr;
            for (STSlot& slot : slots) {
                if (slot.socket < 0) {
                    free = &slot;
                    break;
                }
            }
            ssh_channel channel = free != nullptr ? ssh_channel_new(session) : nullptr;
            int opened = SSH_ERROR;
            if (channel != nullptr) {
                do {
                    opened = ssh_channel_open_forward(channel, run.remoteHost.c_str(),
                                                      static_cast<int>(run.remotePort), "127.0.0.1", 0);
                } while (opened == SSH_AGAIN && !run.stop->load());
            }
            if (opened != SSH_OK) {
                // A client that cannot be carried is closed at once rather than left waiting unserved.
                if (channel != nullptr) {
                    ssh_channel_free(channel);
                    std::fputs("failed to open forward channel...\n", stdout);
                }
                ::close(client);
            } else {
                ssh_channel_set_blocking(channel, 0);
                free->socket = client;
                free->channel = channel;
            }
        }

        for (int i = 0; i < kSlotCount; ++i) {
            STSlot& slot = slots[i];
            if (slot.socket < 0 || slot.channel == nullptr) continue;
            if (readable[i]) {
                const ssize_t received = ::recv(slot.socket, buffer.data(), buffer.size(), 0);
                if (received == 0) {
                    freeSlot(slot);
                    continue;
                }
                if (received < 0) {
                    printSystemError("recv");
                    freeSlot(slot);
                    continue;
                }
                // Every received byte reaches the channel, or the client is closed: never a stream with a gap.
                ssize_t written = 0;
                while (written < received && !run.stop->load()) {
                    const int now = ssh_channel_write(slot.channel, buffer.data() + written,
                                                      static_cast<uint32_t>(received - written));
                    if (now == SSH_ERROR) break;
                    written += now;
                }
                if (written < received) {
                    freeSlot(slot);
                    continue;
                }
            }
            while (slot.socket >= 0) {
                if (ssh_channel_is_closed(slot.channel) != 0) {
                    freeSlot(slot);
                    break;
                }
                const int read = ssh_channel_read_nonblocking(slot.channel, buffer.data(), buffer.size(), 0);
                if (read <= 0) {
                    if (read == 0 && ssh_channel_is_eof(slot.channel) != 0) freeSlot(slot);
                    break;
                }
                if (!sendAll(slot.socket, buffer.data(), read) || ssh_channel_is_eof(slot.channel) != 0) {
                    freeSlot(slot);
                }
            }
        }

        if ((polled[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
            if (readableRounds < kReadableRoundsBeforeIgnore) {
                ++readableRounds;
            } else {
                ssh_send_ignore(session, "dummy\n");
                readableRounds = 0;
            }
        } else {
            readableRounds = 0;
        }
    }

    const bool connected = ssh_is_connected(session) != 0;
    std::fputs(connected ? "session connected\n" : "session disconnected\n", stdout);
    for (STSlot& slot : slots) freeSlot(slot);
    ::close(listener);
    return (!connected && !run.stop->load()) ? 1 : 0;
}
