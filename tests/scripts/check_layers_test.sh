#!/usr/bin/env bash
# Runs scripts/check-layers on a small tree of its own: each kind of include it must refuse, and those it must
# let pass.
set -euo pipefail
CHECK="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/scripts/check-layers"
TREE=$(mktemp -d)
trap 'rm -rf "$TREE"' EXIT
cd "$TREE"
git init -q .

put() { mkdir -p "$(dirname "$1")"; printf '%s\n' "${@:2}" >"$1"; }
put engine/runtime/Low.h '#pragma once'
put engine/model/Model.h '#pragma once' '#include "engine/runtime/Low.h"'
put engine/model/tools/Tool.h '#pragma once' '#include "engine/model/Model.h"'
put engine/model/tests/model_test.cpp '#include "engine/session/Top.h"'
put engine/session/Top.h '#pragma once' '#include "engine/model/tools/Tool.h"' '#include <vector>'
put tools/find/Find.h '#pragma once' '#include "engine/session/Top.h"'
put ui/kit/View.h '#pragma once'
put ui/kit/testing/Testing.h '#pragma once' '#include "ui/kit/View.h"'
put ui/kit/qt/Peer.cpp '#include <QWidget>' '#include "ui/kit/View.h"'
put ui/kit/qt/testing/Testing.cpp '#include "ui/kit/testing/Testing.h"' '#include "ui/kit/qt/Peer.h"'
put ui/kit/qt/Peer.h '#pragma once'
put ui/framework/controls/Ext.h '#pragma once' '#include "ui/kit/View.h"' '#include "engine/session/Top.h"'
put ui/shell/Main.cpp '#include "ui/framework/controls/Ext.h"' '#include "ui/kit/View.h"'
put tools/find/ui/FindWindow.cpp '#include "ui/framework/controls/Ext.h"'
put ui/kit/tests/kit_test.cpp '#include "ui/kit/qt/Peer.h"' 'TEST(A, B) { EXPECT_TRUE(true); }'

run() { CORELLINE_LAYERS_ROOT="$TREE" bash "$CHECK" 2>&1; }
fail() { echo "check_layers_test: $*"; exit 1; }

out=$(run) || fail "a clean tree was refused: $out"

put engine/runtime/Up.cpp '#include "engine/model/Model.h"'
put tools/import/Import.cpp '#include "tools/find/Find.h"'
put engine/formats/Qt.cpp '#include <QString>'
put engine/model/Window.cpp '#include "ui/kit/View.h"'
put ui/kit/View.h '#pragma once'
put newfolder/New.cpp '#include "engine/runtime/Low.h"'
put ui/kit/Up.cpp '#include "ui/framework/controls/Ext.h"'
put ui/framework/Down.cpp '#include "ui/shell/Main.h"'
put ui/shell/Main.h '#pragma once'
put ui/kit/testing/Side.h '#pragma once' '#include "ui/kit/qt/Peer.h"'
put ui/framework/controls/Qt.cpp '#include <QtWidgets/QMenu>'
put ui/kit/qt/Moc.cpp 'class A { Q_OBJECT };'
put ui/kit/qt/tests/q_test.cpp 'void f() { QTRY_COMPARE(1, 1); }'
if out=$(run); then fail "offending includes passed: $out"; fi
for expected in \
    "engine/runtime/Up.cpp:1: includes a higher floor: engine/runtime (floor 1) -> engine/model (floor 4)" \
    "tools/import/Import.cpp:1: includes sideways on one floor: tools/import -> tools/find" \
    "engine/formats/Qt.cpp:1: Qt included outside ui/kit/qt" \
    "engine/model/Window.cpp:1: window code included from engine, grammar or bridge code" \
    "newfolder: a folder the floor table lacks" \
    "ui/kit/Up.cpp:1: includes a higher floor: ui/kit (floor 14) -> ui/framework (floor 16)" \
    "ui/framework/Down.cpp:1: includes a higher floor: ui/framework (floor 16) -> ui (floor 17)" \
    "ui/kit/testing/Side.h:2: includes sideways on one floor: ui/kit/testing -> ui/kit/qt" \
    "ui/framework/controls/Qt.cpp:1: Qt included outside ui/kit/qt" \
    "ui/kit/qt/Moc.cpp:1: Q_OBJECT used" \
    "ui/kit/qt/tests/q_test.cpp:1: QTest assertion in a test"; do
    grep -qF "$expected" <<<"$out" || fail "missing \"$expected\" in: $out"
done
grep -q "model_test.cpp" <<<"$out" && fail "a test file was checked: $out"
echo "check_layers_test: ok"
