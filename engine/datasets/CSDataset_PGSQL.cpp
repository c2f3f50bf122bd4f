// The PostgreSQL dataset service: fields and rows from libpq results, whole or as a single-row stream, and the
// value reads that depend on PostgreSQL types; the HTTP tunnel's service; the dataset factory.
#include <libpq-fe.h>

#include <memory>

#include "engine/datasets/CSDataset.h"
#include "engine/datasets/CSDataset_ODBC.h"
#include "engine/datasets/ICSHTTPTunnel.h"
#include "engine/model/CMSQLResult.h"
#include "engine/model/CMServerSettings.h"
#include "engine/model/ICMServerSettingsSupport.h"
#include "engine/runtime/CMConnSession_PGSQL.h"
#include "engine/runtime/ICSDataConverter.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/runtime/StringTransform.h"

namespace {

bool isErrorStatus(ExecStatusType status) {
    return status == PGRES_BAD_RESPONSE || status == PGRES_NONFATAL_ERROR || status == PGRES_FATAL_ERROR;
}

PGconn* connectionOf(const CMSQLResult* result) {
    const auto* session = result != nullptr ? dynamic_cast<const CMConnSession_PGSQL*>(result->session) : nullptr;
    return session != nullptr ? session->nativeConnection : nullptr;
}

int hexValue(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The bytes of a hex-format bytea text after its "\x": two digits a byte, any other character skipped. "\x" alone is
// the empty value.
void appendHexDecoded(CMDatasetRow& row, const char* text, std::size_t length) {
    std::size_t digits = 0;
    for (std::size_t i = 2; i < length; ++i) {
        digits += hexValue(static_cast<unsigned char>(text[i])) >= 0 ? 1 : 0;
    }
    unsigned char* out = row.appendValueSpace(digits / 2);
    int high = -1;
    for (std::size_t i = 2; i < length; ++i) {
        const int nibble = hexValue(static_cast<unsigned char>(text[i]));
        if (nibble < 0) {
            continue;
        }
        if (high < 0) {
            high = nibble;
        } else {
            *out++ = static_cast<unsigned char>(high * 16 + nibble);
            high = -1;
        }
    }
}

}  // namespace

// ---- PostgreSQL

CSDataset_PGSQL::CSDataset_PGSQL(ICSAppFactory* appFactory, CMDataset* dataset) : CSDataset(appFactory, dataset) {}

CSDataset_PGSQL::CSDataset_PGSQL(ICSAppFactory* appFactory, CMDataset* dataset, std::int64_t startPosition)
    : CSDataset(appFactory, dataset), m_target(startPosition) {}

std::int32_t CSDataset_PGSQL::fetchFields(CMSQLResult* result) {
    const auto* native = result != nullptr ? static_cast<const PGresult*>(result->nativeResult) : nullptr;
    if (native == nullptr) {
        return 0;
    }
    std::int64_t serverVersion = m_dataset->serverVersion;
    if (result->session != nullptr) {
        serverVersion = result->session->serverVersion;
    }
    const int codePage = m_dataset->codePage;
    const int count = PQnfields(native);
    for (int i = 0; i < count; ++i) {
        auto field = std::make_unique<CMDatasetField_PGSQL>();
        const char* name = PQfname(native, i);
        field->name = name != nullptr ? name : "";
        if (codePage != 0 && codePage != 65001 && m_converter != nullptr) {
            field->name = m_converter->convertToUTF8(field->name, codePage);
        }
        field->secondName = field->name;
        field->typeOid = static_cast<std::int32_t>(PQftype(native, i));
        field->tableOid = static_cast<std::int32_t>(PQftable(native, i));
        field->tableColumn = PQftablecol(native, i);
        field->format = PQfformat(native, i);
        field->size = PQfsize(native, i);
        field->typeModifier = PQfmod(native, i);
        if (serverVersion >= 70400 && (field->tableOid == 0 || field->tableColumn <= 0)) {
            field->updatable = false;
        }
        m_dataset->addField(field.release());
    }
    return 0;
}

std::int32_t CSDataset_PGSQL::appendRows(CMSQLResult* result, std::int64_t maximum, std::int64_t& fetched) {
    const auto* native = static_cast<const PGresult*>(result->nativeResult);
    const int rows = native != nullptr ? PQntuples(native) : 0;
    const int columns = native != nullptr ? PQnfields(native) : 0;
    const bool streaming = m_target >= 0;
    const std::int64_t start = streaming ? 0 : m_current;
    const bool hexCapable = result->session != nullptr && result->session->serverVersion >= 90000;

    std::vector<char> isBytea(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        isBytea[static_cast<std::size_t>(c)] = PQftype(native, c) == 17;
    }
    for (std::int64_t r = start; r < rows; ++r) {
        if (maximum > 0 && (r - start >= maximum || fetched >= maximum)) {
            break;
        }
        const int rowNumber = static_cast<int>(r);
        std::uint64_t bytes = 0;
        for (int c = 0; c < columns; ++c) {
            bytes += static_cast<std::uint64_t>(PQgetlength(native, rowNumber, c));
        }
        std::unique_ptr<CMDatasetRow> row(
            CMDatasetRow::makeWithRoom(m_dataset, static_cast<std::uint32_t>(columns), bytes));
        for (int c = 0; c < columns; ++c) {
            if (PQgetisnull(native, rowNumber, c)) {
                row->appendValue(nullptr, 0);
                continue;
            }
            const char* text = PQgetvalue(native, rowNumber, c);
            const auto length = static_cast<std::size_t>(PQgetlength(native, rowNumber, c));
            if (!isBytea[static_cast<std::size_t>(c)]) {
                row->appendValue(text, length);
            } else if (hexCapable && length >= 2 && length % 2 == 0 && text[0] == '\\' && text[1] == 'x') {
                appendHexDecoded(*row, text, length);
            } else {
                std::size_t decodedLength = 0;
                unsigned char* decoded = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &decodedLength);
                if (decoded == nullptr) {
                    return _reportError("Out of memory while reading binary data.");
                }
                row->appendValue(decoded, decodedLength);
                PQfreemem(decoded);
            }
        }
        m_dataset->addRow(row.release());
        result->addFetchedRow();
        if (m_target >= 0) {
            ++m_target;
        }
        ++fetched;
        ++m_current;
    }
    return 0;
}

std::int32_t CSDataset_PGSQL::fetchRows(CMSQLResult* result, std::int64_t maximum, std::int64_t& fetched) {
    fetched = 0;
    if (result == nullptr) {
        return 0;
    }
    if (m_dataset->getFields().count() == 0) {
        if (const std::int32_t code = fetchFields(result)) {
            return code;
        }
    }
    PGconn* connection = connectionOf(result);
    auto nextNative = [&]() {
        PQclear(static_cast<PGresult*>(result->nativeResult));
        result->nativeResult = connection != nullptr ? PQgetResult(connection) : nullptr;
        return static_cast<PGresult*>(result->nativeResult);
    };

    while (true) {
        if (m_target >= 0) {
            if (m_target < m_current) {
                return _reportError("Divurur does not support scroll PostgreSQL dataset backward.");
            }
            while (m_target > m_current) {
                ++m_current;
                PGresult* next = nextNative();
                if (next == nullptr) {
                    return _reportError("Cannot scroll PostgreSQL dataset to the position.");
                }
                if (isErrorStatus(PQresultStatus(next))) {
                    return _reportResultError(result);
                }
            }
            if (const auto* held = static_cast<const PGresult*>(result->nativeResult)) {
                const ExecStatusType status = PQresultStatus(held);
                if (isErrorStatus(status)) {
                    return _reportResultError(result);
                }
                if (status == PGRES_TUPLES_OK) {
                    return 0;
                }
            }
        }

        if (const std::int32_t code = appendRows(result, maximum, fetched)) {
            return code;
        }
        if (m_target < 0) {
            return 0;
        }

        PGresult* next = nextNative();
        if (next != nullptr) {
            const ExecStatusType status = PQresultStatus(next);
            if (isErrorStatus(status)) {
                return _reportResultError(result);
            }
            if (status == PGRES_TUPLES_OK) {
                return 0;
            }
        }
        if ((maximum > 0 && fetched >= maximum) || next == nullptr) {
            return 0;
        }
    }
}

std::vector<std::string>* CSDataset_PGSQL::_obtainDateTimeFormats(CMDatasetField* field) {
    if (field == nullptr) {
        return nullptr;
    }
    auto* formats = new std::vector<std::string>();
    const auto* pg = dynamic_cast<const CMDatasetField_PGSQL*>(field);
    switch (pg != nullptr ? pg->typeOid : 0) {
        case 1082:
            *formats = {"%Y-%m-%d", "%Y/%m/%d"};
            break;
        case 1083:
        case 1266:
            *formats = {"%H:%M:%S"};
            break;
        case 1114:
        case 1184:
        case 11768:
            *formats = {"%Y-%m-%d %H:%M:%S", "%Y/%m/%d %H:%M:%S"};
            break;
        default:
            break;
    }
    return formats;
}

std::int32_t CSDataset_PGSQL::_reportResultError(CMSQLResult* result) {
    ICSErrorCenter* errors = m_appFactory != nullptr ? m_appFactory->getErrorCenterFactory()->getShared() : nullptr;
    if (errors == nullptr) {
        return 0;
    }
    return errors->addError(_hasError(result) ? "1" : "0", _obtainErrorMessage(result));
}

std::string CSDataset_PGSQL::_obtainErrorMessage(CMSQLResult* result) {
    PGconn* connection = connectionOf(result);
    const char* message = connection != nullptr ? PQerrorMessage(connection) : nullptr;
    return message != nullptr ? message : "";
}

bool CSDataset_PGSQL::_hasError(CMSQLResult* result) { return !_obtainErrorMessage(result).empty(); }

std::string CSDataset_PGSQL::_decimalText(CMDatasetRow* row, CMDatasetField* field) {
    const auto* pg = dynamic_cast<const CMDatasetField_PGSQL*>(field);
    if (pg != nullptr && (pg->typeOid == 1700 || pg->typeOid == 1231)) {
        return _stringData(row, field);
    }
    return CSDataset::_decimalText(row, field);
}

bool CSDataset_PGSQL::_boolData(CMDatasetRow* row, CMDatasetField* field) {
    const CODatasetValue value = _valueBuffer(row, field);
    if (!value.exists() || value.isNull()) {
        return false;
    }
    const std::string text = toLowerString(value.toString());
    return text == "t" || text == "true" || text == "y" || text == "yes" || text == "on" || text == "1";
}

// ---- the HTTP tunnel

namespace {

template <class Read>
std::int32_t withTunnel(ICSAppFactory* appFactory, Read read) {
    ICSHTTPTunnelFactory* tunnels = appFactory->getHTTPTunnelFactory();
    std::unique_ptr<ICSHTTPTunnel> tunnel(tunnels != nullptr ? tunnels->createHTTPTunnel(2, nullptr, nullptr) : nullptr);
    if (tunnel == nullptr) {
        return appFactory->getErrorCenterFactory()->getShared()->addError("", "The HTTP tunnel is not available.");
    }
    return read(*tunnel);
}

}  // namespace

std::int32_t CSDataset_PGSQL_HTTP::fetchFields(CMSQLResult* result) {
    return withTunnel(m_appFactory, [&](ICSHTTPTunnel& tunnel) { return tunnel.readFields(result, true); });
}

std::int32_t CSDataset_PGSQL_HTTP::fetchRows(CMSQLResult* result, std::int64_t maximum, std::int64_t& fetched) {
    fetched = 0;
    return withTunnel(m_appFactory,
                      [&](ICSHTTPTunnel& tunnel) { return tunnel.readRows(result, maximum, fetched, true); });
}

// ---- the factory

ICSDataset* CSDatasetFactory::createDataset(std::int32_t serverKind, CMDataset* dataset, CMServerSettings* settings) {
    if (serverKind == 7) return new CSDataset_ODBC(m_appFactory, dataset);
    if (serverKind != 2) return nullptr;
    if (settingsUseHttpTunnel(settings)) {
        return new CSDataset_PGSQL_HTTP(m_appFactory, dataset);
    }
    return new CSDataset_PGSQL(m_appFactory, dataset);
}

ICSDataset* CSDatasetFactory::createStreamingDataset(std::int32_t serverKind, CMDataset* dataset,
                                                     CMServerSettings* settings, std::int64_t startPosition) {
    if (serverKind == 2 && !settingsUseHttpTunnel(settings)) {
        return new CSDataset_PGSQL(m_appFactory, dataset, startPosition);
    }
    if (serverKind == 7) return new CSDataset_ODBC(m_appFactory, dataset, startPosition);
    return createDataset(serverKind, dataset, settings);
}

ICSDataset* CSDatasetFactory::createDatasetOfType(std::int32_t datasetType, CMDataset* dataset) {
    switch (datasetType) {
        case ObjectType::CMDataset_PGSQL_HTTP:
            return new CSDataset_PGSQL_HTTP(m_appFactory, dataset);
        case ObjectType::CMDataset_PGSQL:
            return new CSDataset_PGSQL(m_appFactory, dataset);
        case ObjectType::CMDataset_ODBC:
            return new CSDataset_ODBC(m_appFactory, dataset);
        default:
            return nullptr;
    }
}
