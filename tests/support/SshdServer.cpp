// The throw-away sshd, its keys, its agent and its account.
#include "tests/support/SshdServer.h"

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>

namespace corelline::test {

namespace {

bool makeKey(const std::string& path, const std::string& passphrase) {
    std::error_code error;
    std::filesystem::remove(path, error);
    std::filesystem::remove(path + ".pub", error);
    return runProgram({"ssh-keygen", "-q", "-t", "ed25519", "-N", passphrase, "-C", "tunnel-test", "-f", path}) == 0;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string randomText(std::size_t length) {
    static const char alphabet[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 2);
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += alphabet[pick(device)];
    return text;
}

}  // namespace

SshdServer::SshdServer(std::string folder, STSshdOptions options) : m_folder(std::move(folder)), m_options(options) {}

SshdServer::~SshdServer() {
    m_sshd.stop();
    m_agent.stop();
    if (!m_account.empty()) runProgram({"userdel", m_account});
}

std::string SshdServer::userName() const {
    const passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr ? entry->pw_name : "";
}

bool SshdServer::makeHostKey() { return makeKey(m_folder + "/host_key", ""); }

bool SshdServer::writeConfig() {
    std::ofstream config(m_folder + "/sshd_config");
    const auto yesNo = [](bool value) { return value ? "yes" : "no"; };
    config << "Port " << m_port << "\n"
           << "ListenAddress 127.0.0.1\n"
           << "HostKey " << m_folder << "/host_key\n"
           << "PidFile " << m_folder << "/sshd.pid\n"
           << "AuthorizedKeysFile " << m_folder << "/authorized_keys\n"
           << "StrictModes no\n"
           << "UsePAM yes\n"
           << "PermitRootLogin yes\n"
           << "PubkeyAuthentication " << yesNo(m_options.publicKey) << "\n"
           << "PasswordAuthentication " << yesNo(m_options.password) << "\n"
           << "KbdInteractiveAuthentication " << yesNo(m_options.keyboardInteractive) << "\n"
           << "AuthenticationMethods any\n"
           << "AllowTcpForwarding yes\n"
           << "PermitOpen any\n"
           << "AllowUsers " << userName() << (m_account.empty() ? "" : " " + m_account) << "\n"
           << "MaxStartups 100\n"
           << "LogLevel ERROR\n";
    return static_cast<bool>(config);
}

bool SshdServer::start() {
    std::error_code error;
    std::filesystem::create_directories(clientFolder(), error);
    std::filesystem::create_directories("/run/sshd", error);
    if (!makeHostKey() || !makeKey(userKey(), "") || !makeKey(passphraseKey(), passphrase()) ||
        !makeKey(strangerKey(), "")) {
        m_failure = "ssh-keygen failed";
        return false;
    }
    std::ofstream(m_folder + "/authorized_keys") << readFile(userKey() + ".pub") << readFile(passphraseKey() + ".pub");
    if (m_port == 0) m_port = freeLoopbackPort();
    if (!writeConfig()) {
        m_failure = "cannot write sshd_config";
        return false;
    }
    if (!m_sshd.start({"/usr/sbin/sshd", "-D", "-e", "-f", m_folder + "/sshd_config"}, m_folder + "/sshd.log")) {
        m_failure = "cannot start sshd";
        return false;
    }
    if (!waitForLoopbackPort(m_port)) {
        m_failure = "sshd does not answer: " + readFile(m_folder + "/sshd.log");
        return false;
    }
    return true;
}

bool SshdServer::restartWithNewHostKey() {
    m_sshd.stop();
    if (!makeHostKey()) return false;
    if (!m_sshd.start({"/usr/sbin/sshd", "-D", "-e", "-f", m_folder + "/sshd_config"}, m_folder + "/sshd.log")) {
        return false;
    }
    return waitForLoopbackPort(m_port);
}

void SshdServer::killSessions() {
    for (pid_t child : childProcesses(m_sshd.pid())) ::kill(child, SIGKILL);
}

std::string SshdServer::startAgent() {
    const std::string socket = m_folder + "/agent.sock";
    if (!m_agent.start({"ssh-agent", "-D", "-a", socket}, m_folder + "/agent.log")) return "";
    for (int i = 0; i < 500 && !std::filesystem::exists(socket); ++i) ::usleep(10000);
    std::string output;
    const int added = runProgram({"env", "SSH_AUTH_SOCK=" + socket, "ssh-add", userKey()}, nullptr, &output);
    return added == 0 ? socket : "";
}

bool SshdServer::createAccount() {
    static std::atomic<int> counter{0};
    const std::string name = "ctun" + std::to_string(::getpid() % 100000) + "x" + std::to_string(counter++);
    if (runProgram({"useradd", "-M", "-N", "-d", "/nonexistent", "-s", "/usr/sbin/nologin", name}) != 0) return false;
    m_account = name;
    m_accountPassword = randomText(20);
    const std::string line = name + ":" + m_accountPassword + "\n";
    if (runProgram({"chpasswd"}, &line) != 0) return false;
    // The account is let in only by this sshd: its AllowUsers list names it.
    if (!writeConfig()) return false;
    if (m_sshd.running()) {
        m_sshd.stop();
        if (!m_sshd.start({"/usr/sbin/sshd", "-D", "-e", "-f", m_folder + "/sshd_config"}, m_folder + "/sshd.log")) {
            return false;
        }
        return waitForLoopbackPort(m_port);
    }
    return true;
}

}  // namespace corelline::test
