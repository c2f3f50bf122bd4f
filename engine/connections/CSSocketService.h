// The socket service on POSIX sockets, and its factory.
#pragma once

#include <atomic>

#include "engine/runtime/CSProductFactory.h"
#include "engine/runtime/ICSSocketService.h"

class ICSErrorCenter;

class CSSocketService : public ICSSocketService {
public:
    explicit CSSocketService(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

    std::int32_t initialize() override;
    std::int32_t uninitialize() override;
    std::int32_t createSocket(int kind, int family, STSocketRecord*& socket) override;
    std::int32_t closeDescriptor(STSocketRecord* socket) override;
    std::int32_t setIntOption(STSocketRecord* socket, int option, int value) override;
    std::int32_t setTimeOption(STSocketRecord* socket, int option, std::int32_t milliseconds) override;
    std::int32_t connectSocket(STSocketRecord* socket, const std::string& address, std::uint16_t port) override;
    std::int32_t send(STSocketRecord* socket, const COBinaryBuffer& data) override;
    std::int32_t receive(STSocketRecord* socket, std::uint64_t size, COBinaryBuffer& into) override;
    std::int32_t sendTo(STSocketRecord* socket, const std::string& address, std::uint16_t port,
                        const COBinaryBuffer& data) override;
    std::int32_t receiveFrom(STSocketRecord* socket, std::uint64_t size, COBinaryBuffer& into, std::string& address,
                             std::uint16_t& port) override;
    std::int32_t receiveDatagram(STSocketRecord* socket, std::uint64_t size, COBinaryBuffer& into) override;
    std::int32_t closeSocket(STSocketRecord* socket) override;
    std::int32_t abortSocket(STSocketRecord* socket) override;
    std::int32_t resolveHost(const std::string& host, std::vector<STResolvedAddress>& addresses) override;
    std::uint32_t hostToNetwork32(std::uint32_t value) override;
    std::uint16_t hostToNetwork16(std::uint16_t value) override;
    std::uint32_t networkToHost32(std::uint32_t value) override;
    std::uint16_t networkToHost16(std::uint16_t value) override;

    bool isInitialized() const { return m_errorCenter.load() != nullptr; }

private:
    std::int32_t fail(const char* message);

    ICSAppFactory* m_appFactory;
    std::atomic<ICSErrorCenter*> m_errorCenter{nullptr};
};

class CSSocketServiceFactory final : public CSProductFactory<ICSSocketServiceFactory, CSSocketService> {
public:
    using CSProductFactory::CSProductFactory;
};
