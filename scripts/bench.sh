#!/usr/bin/env bash
# Builds the release preset, runs every benchmark program under build/release/bench/ and
# prints each figure that has a goal beside its goal, marking those that miss it; the
# figures without a goal are listed after them. A benchmark reports a goal as a counter
# beside its figure: "<name>_goal_max" or "<name>_goal_min" (bench/Goal.h).
#
#   bash scripts/bench.sh             every program
#   bash scripts/bench.sh bike ui     only the programs whose names contain bike or ui
#
# Exits 1 when a goal is missed. Timing depends on the machine and its load: this is
# never run by CI. The raw results are kept in build/release/bench-results/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(( $(nproc) > 6 ? 6 : $(nproc) ))
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

out=build/release/bench-results
mkdir -p "$out"
rm -f "$out"/*.json
programs=$(find build/release/bench -type f -perm -u+x -name '*_bench' | sort)
for p in $programs; do
  name=$(basename "$p")
  if [ $# -gt 0 ]; then
    keep=0
    for want in "$@"; do [[ "$name" == *"$want"* ]] && keep=1; done
    [ $keep -eq 1 ] || continue
  fi
  echo "bench: running $name" >&2
  if ! "$p" --benchmark_out="$out/$name.json" --benchmark_out_format=json >"$out/$name.log" 2>&1; then
    echo "bench: $name failed (see $out/$name.log)" >&2
  fi
done

python3 - "$out" <<'PY'
import glob, json, os, sys

out = sys.argv[1]
missed = 0
rows, plain = [], []
for path in sorted(glob.glob(os.path.join(out, "*.json"))):
    program = os.path.basename(path)[:-5]
    try:
        with open(path) as f:
            data = json.load(f)
    except (OSError, ValueError) as e:
        print(f"{program}: no results ({e})")
        missed += 1
        continue
    for b in data.get("benchmarks", []):
        if b.get("run_type") == "aggregate":
            continue
        name = b["name"]
        if b.get("error_occurred"):
            rows.append((program, name, "error", b.get("error_message", ""), "", "MISS"))
            missed += 1
            continue
        goals = False
        for key, value in b.items():
            for suffix, better in (("_goal_max", lambda v, g: v <= g), ("_goal_min", lambda v, g: v >= g)):
                if not key.endswith(suffix):
                    continue
                figure = key[: -len(suffix)]
                if figure not in b:
                    continue
                goals = True
                ok = better(b[figure], value)
                missed += 0 if ok else 1
                sign = "<=" if suffix == "_goal_max" else ">="
                rows.append((program, name, figure, f"{b[figure]:.4g}", f"{sign} {value:.4g}", "ok" if ok else "MISS"))
        if not goals:
            plain.append((program, name, f"{b.get('real_time', 0):.4g} {b.get('time_unit', '')}"))

w = [max([len(r[i]) for r in rows] + [0]) for i in range(6)]
print()
print("Figures with a goal:")
for r in rows:
    print("  " + "  ".join(r[i].ljust(w[i]) for i in range(6)).rstrip())
print()
print("Without a goal (time per iteration, for reference):")
for p, n, t in plain:
    print(f"  {p}  {n}  {t}")
print()
print(f"{missed} goal(s) missed" if missed else "every goal met")
sys.exit(1 if missed else 0)
PY
