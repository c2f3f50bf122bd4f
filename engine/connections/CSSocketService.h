// The socket service on POSIX sockets, and its factory.
#pragma once

#include <mutex>
#include <set>

#include "engine/runtime/CSProductFactory.h"
#include "engine/runtime/ICSSocketService.h"

class CSSocketService : public ICSSocketService {
public:
    explicit CSSocketService(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

    std::uint32_t startup() override;
    std::uint32_t cleanup() override;
    std::uint32_t createSocket(int kind, int family, int& handle) override;
    std::uint32_t closeSocket(int handle) override;
    std::uint32_t abortSocket(int handle) override;
    std::uint32_t sendTo(int handle, const std::string& address, std::uint16_t port, const COBuffer& data) override;
    std::uint32_t receive(int handle, std::uint64_t count, COQuickBinaryBuffer& into) override;
    std::uint32_t receiveFrom(int handle, std::uint64_t count, COQuickBinaryBuffer& into, std::string& address,
                              std::uint16_t& port) override;
    std::uint32_t resolveHost(const std::string& host, std::vector<STResolvedAddress>& addresses) override;
    std::uint32_t networkToHost32(std::uint32_t value) override;

    bool isStarted() const { return m_started; }

private:
    std::uint32_t fail(const char* message);
    bool isAborted(int handle);

    ICSAppFactory* m_appFactory;
    bool m_started = false;
    std::mutex m_lock;  // guards the aborted handles: abort comes from another thread than receive
    std::set<int> m_aborted;
};

class CSSocketServiceFactory final : public CSProductFactory<ICSSocketServiceFactory, CSSocketService> {
public:
    using CSProductFactory::CSProductFactory;
};
