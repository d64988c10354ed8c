/*
 * Turns presses of menu buttons into requests to open a web page. Each RegisterOps ties operation
 * names to methods; apart from Sair, those methods pick an address field of their component, or
 * take the address passed to them, and end in AbrirEndereco, which does the checks and makes the
 * request. The two components keep separate addresses and share only that function.
 */
#include "game/ads/AbrirLinksGeral.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

void AbrirEndereco(eng::Component& c, const std::string& url, const char* what, const char* appId) {
  // Tested before the service, so a button with no address is reported as such even in a world
  // without a link service.
  if (url.empty()) {
    // The six other-game buttons pass the same `what`: if Jogo2 and Jogo5 both have empty
    // addresses, only the first one pressed logs.
    eng::LogOnce(std::string("links-empty:") + what, std::string("links: no address set for ") + what);
    return;
  }
  eng::Services& s = c.world().services;
  if (!s.links) {
    eng::LogOnce("links-service", "links: no link service; nothing opened");
    return;
  }
  // The answer changes nothing: the page opens in the browser in every case.
  if (appId && s.links->IsAppInstalled(appId)) eng::LogInfo("links: {} is installed; opening the web page", appId);
  s.links->OpenUrl(url);
}

void AbrirLinksGeral::RegisterOps(eng::OpTable<AbrirLinksGeral>& t) {
  using A = AbrirLinksGeral;
  // Bindings hold this string, not the method, so it must stay the same when the method is
  // renamed.
  t.Add("JogoTarvesk", &A::JogoTarvesk);
  t.Add("Jogo1", &A::Jogo1);
  t.Add("Jogo2", &A::Jogo2);
  t.Add("Jogo3", &A::Jogo3);
  t.Add("Jogo4", &A::Jogo4);
  t.Add("Jogo5", &A::Jogo5);
  t.Add("Jogo6", &A::Jogo6);
  t.Add("AbrirCanalYoutube", &A::AbrirCanalYoutube);
  t.Add("AbrirGrupoFacebook", &A::AbrirGrupoFacebook);
  t.Add("AbrirInstagramHolmfrey", &A::AbrirInstagramHolmfrey);
  t.Add("AbrirDiscord", &A::AbrirDiscord);
  t.Add("AbrirTYLink", &A::AbrirTYLink);
}

void AbrirLinksGeral::JogoTarvesk() { AbrirEndereco(*this, lojaTarvesk, "the game's store page"); }
// The index counts from 0 and the button names from 1: Jogo4 calls Jogo(3), the fourth address.
// operator[] checks no range, so `i` must stay within 0 to 5.
void AbrirLinksGeral::Jogo(int i) { AbrirEndereco(*this, outrosJogos[static_cast<size_t>(i)], "another game's store page"); }
void AbrirLinksGeral::Jogo1() { Jogo(0); }
void AbrirLinksGeral::Jogo2() { Jogo(1); }
void AbrirLinksGeral::Jogo3() { Jogo(2); }
void AbrirLinksGeral::Jogo4() { Jogo(3); }
void AbrirLinksGeral::Jogo5() { Jogo(4); }
void AbrirLinksGeral::Jogo6() { Jogo(5); }
void AbrirLinksGeral::AbrirCanalYoutube() { AbrirEndereco(*this, canalYoutube, "the video channel", app_ids::kVideo); }
void AbrirLinksGeral::AbrirGrupoFacebook() { AbrirEndereco(*this, grupoFacebook, "the social group", app_ids::kSocial); }
void AbrirLinksGeral::AbrirInstagramHolmfrey() {
  AbrirEndereco(*this, instagramHolmfrey, "the photo page", app_ids::kFotos);
}
void AbrirLinksGeral::AbrirDiscord() { AbrirEndereco(*this, discord, "the community chat", app_ids::kChat); }
void AbrirLinksGeral::AbrirTYLink(const std::string& address) {
  AbrirEndereco(*this, address, "the video page", app_ids::kVideo);
}

// Most names differ from those of AbrirLinksGeral for the same kind of page, such as AbrirJogo1
// for Jogo1 and AbrirTY for AbrirTYLink, so moving a binding to the other component usually means
// changing its operation name too.
void FacebookEPlayeAppStore::RegisterOps(eng::OpTable<FacebookEPlayeAppStore>& t) {
  using F = FacebookEPlayeAppStore;
  t.Add("AbrirTarvesk", &F::AbrirTarvesk);
  t.Add("AbrirJogo1", &F::AbrirJogo1);
  t.Add("AbrirJogo2", &F::AbrirJogo2);
  t.Add("AbrirJogo3", &F::AbrirJogo3);
  t.Add("AbrirJogo4", &F::AbrirJogo4);
  t.Add("AbrirJogo5", &F::AbrirJogo5);
  t.Add("AbrirJogo6", &F::AbrirJogo6);
  t.Add("AbrirFacebook", &F::AbrirFacebook);
  t.Add("AbrirYoutube", &F::AbrirYoutube);
  t.Add("AbrirInstagramHolmfrey", &F::AbrirInstagramHolmfrey);
  t.Add("AbrirTY", &F::AbrirTY);
  t.Add("Sair", &F::Sair);
}

void FacebookEPlayeAppStore::AbrirTarvesk() { AbrirEndereco(*this, lojaTarvesk, "the game's store page"); }
void FacebookEPlayeAppStore::Jogo(int i) {
  AbrirEndereco(*this, outrosJogos[static_cast<size_t>(i)], "another game's store page");
}
void FacebookEPlayeAppStore::AbrirJogo1() { Jogo(0); }
void FacebookEPlayeAppStore::AbrirJogo2() { Jogo(1); }
void FacebookEPlayeAppStore::AbrirJogo3() { Jogo(2); }
void FacebookEPlayeAppStore::AbrirJogo4() { Jogo(3); }
void FacebookEPlayeAppStore::AbrirJogo5() { Jogo(4); }
void FacebookEPlayeAppStore::AbrirJogo6() { Jogo(5); }
void FacebookEPlayeAppStore::AbrirFacebook() { AbrirEndereco(*this, facebook, "the social group", app_ids::kSocial); }
void FacebookEPlayeAppStore::AbrirYoutube() { AbrirEndereco(*this, youtube, "the video channel", app_ids::kVideo); }
void FacebookEPlayeAppStore::AbrirInstagramHolmfrey() {
  AbrirEndereco(*this, instagramHolmfrey, "the photo page", app_ids::kFotos);
}
void FacebookEPlayeAppStore::AbrirTY(const std::string& address) {
  AbrirEndereco(*this, address, "the video page", app_ids::kVideo);
}
// Goes to the quit service directly, so it depends on neither an address nor the link service.
void FacebookEPlayeAppStore::Sair() { world().services.quit->Quit(); }
