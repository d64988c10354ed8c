/*
 * Entries have the form "tag:callback" and several tracers can share one vector, so its order
 * shows how their callbacks interleaved.
 */
#pragma once
// A component that records every lifecycle call into a shared trace.
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace coretest {

using Trace = std::vector<std::string>;

class Tracer : public eng::Component {
 public:
  Tracer(Trace* t, std::string tag) : trace(t), tag(std::move(tag)) {}
  // Not owned, and still written to in OnDestroy, so the vector must outlive the component.
  Trace* trace;
  std::string tag;
  void Log(const char* what) { trace->push_back(tag + ":" + what); }
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void FixedUpdate() override { if (traceSteps) Log("FixedUpdate"); }
  void Update() override { if (traceSteps) Log("Update"); }
  void LateUpdate() override { if (traceSteps) Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  // Off by default, so per-frame calls don't swamp traces compared entry by entry.
  bool traceSteps = false;
};

}  // namespace coretest
