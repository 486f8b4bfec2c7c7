/*
 * Carries out the answer to the exit question. Confirming leaves the running search and closes the
 * dialog; declining only closes it, after the back-button sound.
 */
#include "versus/ExitMatchingDialog.h"

#include "core/EventsManage.h"
#include "core/SoundManage.h"
#include "engine/runtime/GameObject.h"
#include "versus/Chamoionships.h"
#include "versus/Competition.h"

void ExitMatchingDialog::StopMatching() {
    // The championship is asked first, and a missing or inactive screen is passed over.
    if (championships && championships->isActiveAndEnabled())
        championships->ExitMaching();
    else if (competition && competition->isActiveAndEnabled())
        competition->ExitMaching();
    EventsManage::GetInstance()->TriigerEvent(EventsKey::CloseDialog, gameObject);
}

void ExitMatchingDialog::Close() {
    if (SoundManage::Instance) SoundManage::Instance->BtnBack();
    EventsManage::GetInstance()->TriigerEvent(EventsKey::CloseDialog, gameObject);
}
