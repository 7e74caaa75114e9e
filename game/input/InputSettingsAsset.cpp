// The game's input-action asset as JSON text: the maps "Player", "Touch" and "Mouse".
#include "game/input/InputSettings.h"

namespace game {

// The view refers to a string literal, which lives as long as the program, so it may be kept after
// any InputSettings is gone. Each InputSettings constructor parses the text anew. The map and
// action names are looked up there by the same spelling, and each binding names its action by that
// spelling too, so a rename has to be made in the action, its bindings and the constructor. A new
// action also needs a member, a receiver method and a row in SlotsOf.
std::string_view InputSettings::AssetJson() {
  // Everything up to the closing delimiter is data, so a C++ comment placed inside would become
  // part of the JSON. Keep the order of the Move bindings: the arrow keys and WASD each form a
  // 2DVector composite whose four parts directly follow it, and no field in a part says which
  // composite it belongs to. Both have an "up" part for Move, told apart only by place. In the
  // touch map, touch0 feeds the primary finger and touch1 the secondary, each with a position and
  // a press binding that must stay on the same touch.
  return R"json(
{
    "name": "InputSettings",
    "maps": [
        {
            "name": "Player",
            "id": "8104b37c-997e-4765-8995-0de4ca6b1fbd",
            "actions": [
                {
                    "name": "Move",
                    "type": "Value",
                    "id": "7fc76100-eada-4819-8cf2-7c6e0625b60a",
                    "expectedControlType": "Vector2",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "Jump",
                    "type": "Button",
                    "id": "bacfe100-1ffa-4e4e-bf2d-20fd582076eb",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                }
            ],
            "bindings": [
                {
                    "name": "",
                    "id": "acda5650-e2c8-4f35-b062-d4c66a49fed8",
                    "path": "<Gamepad>/leftStick",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Move",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "Arrows",
                    "id": "dad06586-5fc4-4b7f-b549-ff24c363cc85",
                    "path": "2DVector",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Move",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "up",
                    "id": "7c734023-5fbf-4350-a1bb-918164538460",
                    "path": "<Keyboard>/upArrow",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Move",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "down",
                    "id": "d5487b5f-823b-482d-80b2-6d607fa0a073",
                    "path": "<Keyboard>/downArrow",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Move",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "left",
                    "id": "b7af5f84-d178-4a68-be88-c2fef0cfead2",
                    "path": "<Keyboard>/leftArrow",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Move",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "right",
                    "id": "b1b60cfd-57cb-4fe7-9a1f-fba6f27f69af",
                    "path": "<Keyboard>/rightArrow",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Move",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "WASD",
                    "id": "b9f12f27-acf7-457c-9ba8-7e233cc0f8f8",
                    "path": "2DVector",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Move",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "up",
                    "id": "0562ae46-10c6-46f7-8a59-0c0925f0e6a0",
                    "path": "<Keyboard>/w",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Move",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "down",
                    "id": "de6b9376-e941-4f94-916f-64352e556a4b",
                    "path": "<Keyboard>/s",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Move",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "left",
                    "id": "996d5cca-01a3-44f2-8211-bd6a7a236433",
                    "path": "<Keyboard>/a",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Move",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "right",
                    "id": "2baf225d-e49f-44ca-8d56-cd3e63e16a0b",
                    "path": "<Keyboard>/d",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Move",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "",
                    "id": "9d2ea666-4c57-4328-bb54-3870744b3e38",
                    "path": "<Keyboard>/space",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Jump",
                    "isComposite": false,
                    "isPartOfComposite": false
                }
            ]
        },
        {
            "name": "Touch",
            "id": "e18b8f34-28f9-4a21-b4b9-2b334d72795d",
            "actions": [
                {
                    "name": "PrimaryFingerPosition",
                    "type": "Value",
                    "id": "4d058b28-70a8-4fd9-8ab9-600775efb2f3",
                    "expectedControlType": "Vector2",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "SecondaryFingerPosition",
                    "type": "Value",
                    "id": "e53eddea-1eb6-4f0e-9b20-cc0ec5773e0d",
                    "expectedControlType": "Vector2",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "PrimaryFingerContact",
                    "type": "Button",
                    "id": "71f188d8-a4e4-477e-9380-34f9b4b5b221",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "Press",
                    "initialStateCheck": false
                },
                {
                    "name": "SecondaryFingerContact",
                    "type": "Button",
                    "id": "eb70c92d-2930-46aa-a5a7-398fcf2b5f8d",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "Press",
                    "initialStateCheck": false
                }
            ],
            "bindings": [
                {
                    "name": "",
                    "id": "13da2814-f857-4ac3-9b99-34282ec8cc02",
                    "path": "<Touchscreen>/touch0/position",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "PrimaryFingerPosition",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "35ad1326-cda8-410b-b998-412f75243470",
                    "path": "<Touchscreen>/touch1/position",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "SecondaryFingerPosition",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "1f3d510a-31e9-4d10-886e-f0d1e135833b",
                    "path": "<Touchscreen>/touch1/press",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "SecondaryFingerContact",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "03d63396-c030-46b5-a8d8-cc79a88ecc35",
                    "path": "<Touchscreen>/touch0/press",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "PrimaryFingerContact",
                    "isComposite": false,
                    "isPartOfComposite": false
                }
            ]
        },
        {
            "name": "Mouse",
            "id": "aa693470-4575-46d3-b67c-53702d006ad5",
            "actions": [
                {
                    "name": "LeftClick",
                    "type": "Button",
                    "id": "a07ead03-6fc4-49ea-a516-4c2602219be8",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "Press(behavior=2)",
                    "initialStateCheck": false
                },
                {
                    "name": "Position",
                    "type": "Value",
                    "id": "9b946c33-4408-49ef-9c50-34a9db644b23",
                    "expectedControlType": "Vector2",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "Scroll",
                    "type": "Value",
                    "id": "e967801a-6c82-4d3c-a6aa-392f1e19950b",
                    "expectedControlType": "Vector2",
                    "processors": "NormalizeVector2",
                    "interactions": "",
                    "initialStateCheck": true
                }
            ],
            "bindings": [
                {
                    "name": "",
                    "id": "29768b67-c908-435e-8725-a4b9f053d20e",
                    "path": "<Mouse>/leftButton",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "LeftClick",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "eed2af7c-0a50-4fa9-a700-52b1af757b47",
                    "path": "<Mouse>/position",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Position",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "8504e084-d288-4852-9e1c-822fbf161e80",
                    "path": "<Mouse>/scroll",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Scroll",
                    "isComposite": false,
                    "isPartOfComposite": false
                }
            ]
        }
    ],
    "controlSchemes": []
}
)json";
}

}  // namespace game
