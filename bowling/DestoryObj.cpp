/*
 * Destroys its own game object when DestoryObject is called.
 */
#include "bowling/DestoryObj.h"

#include "engine/runtime/GameObject.h"

void DestoryObj::DestoryObject() {
    GameObject::Destroy(gameObject);
}
