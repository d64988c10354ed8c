/*
 * Looks up the audio source once at start and plays the clip on it at each press.
 */
#include "game/sound/Buzina.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

void Buzina::RegisterOps(eng::OpTable<Buzina>& t) { t.Add("OnMouseDown", &Buzina::OnMouseDown); }

void Buzina::Start() { Source = gameObject().GetComponent<eng::AudioSource>(); }

void Buzina::OnMouseDown() { Source->PlayOneShot(SomBuzina); }
