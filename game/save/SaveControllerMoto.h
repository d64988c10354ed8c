#pragma once
// The persistence facade of the motorbike game: the chosen and unlocked motorbikes,
// their part variants, paint, metallic finish and gloss; the helmets with their lock
// state, skins, colours, finish and visor transparency; the rider's skin and outfit;
// the options screen's settings. Every operation composes one key, reads or writes
// the preference store at once and supplies the default of a missing key; nothing is
// cached, the store is the only state.
//
// Key composition: a name followed by decimal numbers with no separator of its own,
// so helmet 2 of player 10 and helmet 21 of player 0 share "corCapacete210". Id
// texts (motorbike id, player id) are already decimal text, made by the caller.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class SaveControllerMoto : public eng::Component {
 public:
  // Code records. Callers pass a code by reading a field of the single instance's
  // record (`pecaMoto.roda`); the integers never reach the store.
  struct ModoGame {
    int carreira = 0;
    int liberadoTudo = 1;
  };
  // Control schemes stored under "TipoControle".
  struct Controles {
    int seta = 0;   // arrow buttons
    int slide = 1;  // slide control
  };
  // Colour slots.
  struct CoresPeca {
    int moto = 0;
    int asa = 1;
    int escapamento = 2;
    int paralama = 3;
    int roda = 4;
    int farol = 5;
    int capacete = 6;
    int viseira = 7;
  };
  // Motorbike parts.
  struct Peca {
    int rabeta = 0;
    int asa = 1;
    int escapamento = 2;
    int paralama = 3;
    int roda = 4;  // front and rear wheels together
    int retrovisorEsquerdo = 5;
    int retrovisorDireito = 6;
    int bagageiro = 7;
    int frente = 8;
    int punho = 9;
    int ronco = 10;  // engine sound variant
  };
  // The default variant (child index under the part's parent) of each part, as the
  // motorbike that asks has it in its own part records.
  struct PecasIniciais {
    int asaInit = 0;
    int bagageiroInit = 0;
    int escapamentoInit = 0;
    int frenteInit = 0;
    int paralamaInit = 0;
    int punhoInit = 0;
    int rabetaInit = 0;
    int retrovisorDireitoInit = 0;
    int retrovisorEsquerdoInit = 0;
    int rodaInit = 0;
    int roncoInit = 0;
  };

  // The component of the loaded scenes (searched again after a scene change); never
  // created here.
  static SaveControllerMoto* Instance();

  // Mirror-glass textures with realistic mirrors off and on, as resource names set by
  // the scene; the renderer's texture handle replaces them when it exists.
  std::string retrovisorFake;
  std::string retrovisorRealista;

  ModoGame modoGame;
  Controles controles;
  CoresPeca coresPeca;
  Peca pecaMoto;

  eng::Color corPadraoMoto;
  eng::Color corPadraoAsa;
  eng::Color corPadraoEscapamento;
  eng::Color corPadraoParalama;
  eng::Color corPadraoRoda;
  eng::Color corPadraoFarol;
  eng::Color corPadraoCapacete;
  eng::Color corPadraoViseira;

  SaveControllerMoto();

  // --- Motorbikes -------------------------------------------------------------------
  int GetMotoEscolhida();                 // "motoSelecionada", default 0
  void SetMotoEscolhida(int indice);
  int GetPrecoMoto(int n);                // "precoMoto" + n: 1 locked (default), 0 unlocked
  void SetPrecoMoto(int n, int valor);
  // Part key + id; the default is the asking motorbike's default variant of that part.
  // A code that is no part reads 0 without reading the store.
  int GetPecaMoto(const std::string& idMoto, int peca, const PecasIniciais& iniciais);
  void SetPecaMoto(const std::string& idMoto, int peca, int variante);  // no part: nothing
  // Slots moto, asa, escapamento, paralama, roda, farol; any other slot reads white
  // without reading and writes nothing.
  eng::Color GetCor(const std::string& idMoto, int slot);
  void SetCor(const std::string& idMoto, int slot, const eng::Color& cor);
  // Metallic finish 0..1 of slots moto..roda (default 0; other slots read 0). The
  // setter also takes slot capacete, writing the helmet's "corCapacete_Metallic" + id.
  float GetMetalic(const std::string& idMoto, int slot);
  void SetMetalic(const std::string& idMoto, int slot, float valor);
  // Gloss 0..1 of slots moto..roda (default 0; other slots read 0 and write nothing).
  float GetSmoothnes(const std::string& idMoto, int slot);
  void SetSmoothnes(const std::string& idMoto, int slot, float valor);

  // --- Helmets (h = helmet number, s = skin number) ---------------------------------
  int GetCapaceteEscolhido();             // "capaceteSelecionado", default 0
  void SetCapaceteEscolhido(int h);
  int GetPrecoCapacete(int h);            // "capacete_" + h: 1 locked (default), 0 unlocked
  void SetPrecoCapacete(int h, int valor);
  int GetPrecoSkinCapacete(int h, int s); // "capacete_" + h + "_Skin_" + s: default 0 for s 0, else 1
  void SetPrecoSkinCapacete(int h, int s, int valor);
  int GetSkinCapacete(int h);             // "skinCapacete" + h, default 0
  void SetSkinCapacete(int h, int s);
  // Slot capacete: "corCapacete" + h + idPlayer (default red); slot viseira:
  // "corViseira" + h + idPlayer (default black); other slots read white, write nothing.
  eng::Color GetCorCapacete(const std::string& idPlayer, int h, int slot);
  void SetCorCapacete(const std::string& idPlayer, int h, int slot, const eng::Color& cor);
  // Slot capacete only (one value for all helmets): "corCapacete_Metallic" + idPlayer,
  // default 0, and "corCapacete_Smoothnes" + idPlayer, default 1. Other slots read 0
  // and write nothing.
  float GetMetalicCapacete(const std::string& idPlayer, int slot);
  void SetMetalicCapacete(const std::string& idPlayer, int slot, float valor);
  float GetSmoothnesCapacete(const std::string& idPlayer, int slot);
  void SetSmoothnesCapacete(const std::string& idPlayer, int slot, float valor);
  // Visor transparency of helmet h with the skin the worn helmet shows now:
  // "alfa_" + h + "_" + numSkinAtual, default 0.5.
  float GetAlfaViseira(int h, int numSkinAtual);
  void SetAlfaViseira(int h, float valor, int numSkinAtual);

  // --- Rider --------------------------------------------------------------------------
  int GetSkinPersonagem();                // "SkinPersonagem_", default 0
  void SetSkinPersonagem(int skin);
  // Outfit for the rider skin chosen now: "RoupaPersonagem_" + skinAtual, default 0.
  int GetRoupaPersonagem(int skinAtual);
  void SetRoupaPersonagem(int roupa, int skinAtual);

  // --- Settings -----------------------------------------------------------------------
  bool GetRetrovisoresRealistas();        // "RetrovisoresRealista", default false
  void SetRetrovisoresRealistas(bool ligado);
  bool GetFPSShow();                      // "fpsShow", default false
  void SetShowFPS(bool ligado);
  int GetResolucao();                     // "Resolucao", default 3
  void SetResolucao(int nivel);
  int GetQualidade();                     // "Qualidade", default 2
  void SetQualidade(int nivel);
  int GetControles();                     // "TipoControle" (a Controles code), default 0
  void SetControles(int esquema);
  float GetVolumeRoncoMoto();             // "VolumeRoncoMoto", default 0.405
  void SetVolumeRoncoMoto(float volume);

 private:
  // The key name of a part code, or null for a code that is no part.
  const char* NomePeca(int peca) const;
  const char* NomeCor(int slot) const;  // moto..farol only
  const eng::Color* CorPadrao(int slot) const;
  bool TemAcabamento(int slot) const;   // moto..roda: the slots with finish keys
};
