// The JSON centre: JSON files shared between threads by path, through the lock centre's reader/writer locks.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/formats/ICSJsonService.h"
#include "engine/runtime/CSFactorySupport.h"

class CSJsonCenter final : public ICSJsonCenter {
public:
    explicit CSJsonCenter(ICSAppFactory* appFactory);
    ~CSJsonCenter() override;
    CSJsonCenter(const CSJsonCenter&) = delete;
    CSJsonCenter& operator=(const CSJsonCenter&) = delete;

    std::uint32_t readLocked(const std::string& path, COJson** document) override;
    std::uint32_t readForUpdate(const std::string& path, COJson** document) override;
    std::uint32_t save(COJson* document, const std::string& path, bool overwrite) override;
    void release(const std::string& path) override;

private:
    // How a path was last taken; its address is the path's key in the lock centre.
    using Token = std::atomic<std::uint8_t>;
    static constexpr std::uint8_t kTakenShared = 0;
    static constexpr std::uint8_t kTakenAlone = 1;

    Token* tokenFor(const std::string& path, bool make);
    std::uint32_t take(const std::string& path, bool alone, COJson** document);

    // Paths and their tokens; tokens live until the centre is deleted. The table has its own lock, since first
    // uses of new paths may come from several threads at once.
    std::mutex m_tokensLock;
    std::map<std::string, std::unique_ptr<Token>> m_tokens;
    std::unique_ptr<ICSJsonService> m_service;
    ICSAppFactory* m_appFactory;
};

class CSJsonCenterFactory final : public CSSharedFactory<ICSJsonCenterFactory, CSJsonCenter> {
public:
    using CSSharedFactory::CSSharedFactory;
};
