#pragma once
// Buttons of the menus that open pages outside the game in the system's browser: the
// store page of this game and of the maker's other games, the maker's video channel,
// social-network group, photo-sharing page and community chat. Each press makes one
// request through the link service and returns at once; the addresses are
// configuration (set by the scene from its settings file). Only http and https
// addresses are opened; the link service refuses the rest with a log line.
//
// Before a video, social, photo or chat page the buttons ask whether the matching app
// is installed (a desktop has none of them); the web address is opened either way.
#include <array>
#include <string>

#include "engine/core/Component.h"

// App identifiers asked for before opening their kind of page.
namespace app_ids {
inline constexpr const char* kVideo = "com.google.android.youtube";
inline constexpr const char* kSocial = "com.facebook.katana";
inline constexpr const char* kFotos = "com.instagram.android";
inline constexpr const char* kChat = "com.discord";
}  // namespace app_ids

// Opens `url` through the world's link service; with `appId` set it first asks whether
// that app is installed. An empty address opens nothing and logs once per `what`.
void AbrirEndereco(eng::Component& c, const std::string& url, const char* what, const char* appId = nullptr);

class AbrirLinksGeral : public eng::Component {
 public:
  std::string lojaTarvesk;              // this game's store page
  std::array<std::string, 6> outrosJogos;  // the maker's other games, Jogo1..Jogo6
  std::string canalYoutube;
  std::string grupoFacebook;
  std::string instagramHolmfrey;
  std::string discord;

  void JogoTarvesk();
  void Jogo1();
  void Jogo2();
  void Jogo3();
  void Jogo4();
  void Jogo5();
  void Jogo6();
  void AbrirCanalYoutube();
  void AbrirGrupoFacebook();
  void AbrirInstagramHolmfrey();
  void AbrirDiscord();
  // The address comes from the button (a video page).
  void AbrirTYLink(const std::string& address);

  static void RegisterOps(eng::OpTable<AbrirLinksGeral>& t);

 private:
  void Jogo(int i);
};

// The same kind of buttons on the other menu panel, with the quit button.
class FacebookEPlayeAppStore : public eng::Component {
 public:
  std::string lojaTarvesk;
  // The maker's other games; two of the six buttons open the same page.
  std::array<std::string, 6> outrosJogos;
  std::string facebook;  // the social-network group
  std::string youtube;   // the video channel
  std::string instagramHolmfrey;  // a photo-sharing profile

  void AbrirTarvesk();
  void AbrirJogo1();
  void AbrirJogo2();
  void AbrirJogo3();
  void AbrirJogo4();
  void AbrirJogo5();
  void AbrirJogo6();
  void AbrirFacebook();
  void AbrirYoutube();
  void AbrirInstagramHolmfrey();
  void AbrirTY(const std::string& address);
  // Quits the game.
  void Sair();

  static void RegisterOps(eng::OpTable<FacebookEPlayeAppStore>& t);

 private:
  void Jogo(int i);
};
