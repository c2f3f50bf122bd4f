// Bridge callbacks for tests that keep the connection data and the information sections in real files of a
// temporary folder, as the application's property lists do: every write replaces a file, every read parses it
// again, so what a test reloads has really been through the disk.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>

#include "engine/formats/COJson.h"
#include "platform/plist/COPlistValue.h"
#include "engine/runtime/CSBridgeCallbacks.h"

namespace corelline::test {

class BridgeFiles {
public:
    explicit BridgeFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}
    ~BridgeFiles() { CSBridgeCallbacks::install({}); }
    BridgeFiles(const BridgeFiles&) = delete;
    BridgeFiles& operator=(const BridgeFiles&) = delete;

    // Installs the four data callbacks and the account callback answering `account`.
    void install(const std::string& account = {}) {
        account_ = account;
        STBridgeCallbacks callbacks;
        callbacks.readConnectionData = [this](COPlistValue& data) { return load("conn", data); };
        callbacks.writeConnectionData = [this](const COPlistValue& data) { save("conn", data); };
        callbacks.readInfoData = [this](const std::string& key, COPlistValue& value) {
            return load("info-" + key, value);
        };
        callbacks.writeInfoData = [this](const std::string& key, const COPlistValue& value) {
            save("info-" + key, value);
        };
        callbacks.cloudAccount = [this](std::string& id) { id = account_; };
        CSBridgeCallbacks::install(std::move(callbacks));
    }

    bool load(const std::string& name, COPlistValue& value) {
        std::lock_guard guard(lock_);
        std::ifstream in(folder_ / (name + ".json"));
        if (!in) return false;
        std::stringstream text;
        text << in.rdbuf();
        COJson json(text.str());
        if (!json.isValid()) return false;
        value = fromJson(json);
        return true;
    }

    void save(const std::string& name, const COPlistValue& value) {
        std::lock_guard guard(lock_);
        ++saves_[name];
        COJson json;
        toJson(value, json);
        std::ofstream(folder_ / (name + ".json"), std::ios::trunc) << json.toString();
    }

    // How many times the file was written.
    int saveCount(const std::string& name) {
        std::lock_guard guard(lock_);
        return saves_[name];
    }

    bool exists(const std::string& name) const { return std::filesystem::exists(folder_ / (name + ".json")); }

private:
    static void toJson(const COPlistValue& value, ICOJsonValue& json) {
        if (const auto* dictionary = value.asDictionary()) {
            json.setObject();
            for (const auto& [key, member] : *dictionary) toJson(member, *json.addMember(key));
        } else if (const auto* array = value.asArray()) {
            json.setArray();
            for (const auto& element : *array) toJson(element, *json.appendNew());
        } else if (value == COPlistValue(value.getBool())) {
            json.setBool(value.getBool());
        } else if (value == COPlistValue(value.getInteger())) {
            json.setInt64(value.getInteger());
        } else if (value == COPlistValue(value.getString())) {
            json.setString(value.getString());
        } else if (!value.isAbsent()) {
            json.setDouble(static_cast<double>(value.getInteger()));
        }
    }

    static COPlistValue fromJson(ICOJsonValue& json) {
        if (json.isObject()) {
            COPlistValue::Dictionary dictionary;
            for (const std::string& key : json.getMemberNames()) dictionary[key] = fromJson(*json.getMember(key));
            return COPlistValue(std::move(dictionary));
        }
        if (json.isArray()) {
            COPlistValue::Array array;
            for (unsigned i = 0; i < json.size(); ++i) array.push_back(fromJson(*json.getElement(i)));
            return COPlistValue(std::move(array));
        }
        if (json.isBool()) return COPlistValue(json.getBool());
        if (json.isInt64()) return COPlistValue(json.getInt64());
        if (json.isNumber()) return COPlistValue(json.getDouble());
        if (json.isString()) return COPlistValue(json.getString());
        return {};
    }

    std::filesystem::path folder_;
    std::string account_;
    std::mutex lock_;
    std::map<std::string, int> saves_;
};

}  // namespace corelline::test
