// The extension sets of the tools' files, one set per file model, tested in order.
#include "engine/runtime/FileKinds.h"

#include <vector>

#include "engine/runtime/ObjectTypes.h"
#include "engine/runtime/StringCompare.h"

namespace {

struct FileKind {
    StringSet extensions;
    int objectType;
};

const std::vector<FileKind>& fileKinds() {
    static const std::vector<FileKind> kinds = {
        {{"pmb", "psb", "psc", "kb3"}, ObjectType::CMBackupFile},
        {{"kbakmariadb", "kbakmysql", "kbakpgsql", "kbakora", "kbakoracle", "kbaksqlite", "kpb", "kmpb", "kppb",
          "klpb"},
         ObjectType::CMBackupProfile},
        {{"kdpeora", "exp"}, ObjectType::CMDataPumpExportProfile_ORA},
        {{"kdsymysql", "kdsypgsql", "kdsyora", "kdsysqlite", "kdsymssql", "kdsymariadb", "kpd", "kppd", "kopd", "klpd",
          "kspd", "kmpd"},
         ObjectType::CMDataSync},
        {{"kdtfmysql", "kdtfpgsql", "kdtfora", "kdtfsqlite", "kdtfmssql", "kdtfmariadb", "kdtfmongodb", "kdtfultrane",
          "kpt", "kppt", "kopt", "klpt", "kspt", "kmpt", "kapt"},
         ObjectType::CMDataTransfer},
        {{"kexpmpgsql", "kexpmora", "kexpmoracle", "kppem", "kopem"}, ObjectType::CMMaterializedViewExportProfile},
        {{"kdm"}, ObjectType::CMModel},
        {{"sql", "js"}, ObjectType::CMQuery},
        {{"kexpqmariadb", "kexpqmysql", "kexpqpgsql", "kexpqora", "kexpqoracle", "kexpqsqlite", "kexpqmssql", "kpeq",
          "kmpeq", "kppeq", "kopeq", "klpeq", "kspeq"},
         ObjectType::CMQueryExportProfile},
        {{"rtm"}, ObjectType::CMReport},
        {{"kbatmariadb", "kbatmongodb", "kbatmssql", "kbatmysql", "kbatora", "kbatpgsql", "kbatsqlite", "kbatultrane",
          "kmpj", "kspj", "kpj", "kopj", "kppj", "klpj", "kapj"},
         ObjectType::CMSchedule},
        {{"kbakmssql", "kspb"}, ObjectType::CMSQLServerBackupProfile},
        {{"kssymysql", "kssypgsql", "kssyora", "kssymssql", "kssymariadb", "kps", "kpps", "kops", "ksps", "kmps"},
         ObjectType::CMStructureSync},
        {{"kexptmariadb", "kexptmysql", "kexptpgsql", "kexptora", "kexptoracle", "kexptsqlite", "kexptmssql", "kpe",
          "kmpe", "kppe", "kope", "klpe", "kspe"},
         ObjectType::CMTableExportProfile},
        {{"kimpmariadb", "kimpmysql", "kimppgsql", "kimpora", "kimporacle", "kimpsqlite", "kimpmssql", "kimpmongodb",
          "kpi", "kmpi", "kppi", "kopi", "klpi", "kspi"},
         ObjectType::CMTableImportProfile},
        {{"kexpvmariadb", "kexpvmysql", "kexpvpgsql", "kexpvora", "kexpvoracle", "kexpvsqlite", "kexpvmssql", "kpev",
          "kmpev", "kppev", "kopev", "klpev", "kspev"},
         ObjectType::CMViewExportProfile},
    };
    return kinds;
}

}  // namespace

int objectTypeFromFileExtension(const std::string& extension) {
    for (const auto& kind : fileKinds()) {
        if (stringSetContains(extension, kind.extensions, false)) return kind.objectType;
    }
    return ObjectType::Unknown;
}
