#pragma once
// The first scene: the UI canvas, the backdrop the player sees until the start screen opens, and
// the object "Main" carrying MainSc, whose creation starts the startup chain.
class MainSc;

struct StartupScene {
    static constexpr const char* BACKDROP = "Ferrox/Prefab/Scene/Startup";
    // Loads the scene; the chain runs as far as the 0.06 s wait. Throws std::runtime_error when
    // the canvas or the backdrop cannot be loaded.
    static MainSc* Load();
};
