#pragma once
// The editor's role, in code: registers every scene builder and resource factory.

namespace content {

// Registers the scenes ("MapaNovo", "Manha", "Noite", the menu) and the resources
// ("Motos/...", "Player/...") with the engine's registries. Safe to call more than once.
void RegisterAll();

}  // namespace content
