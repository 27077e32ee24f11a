{
  "name": "ParticleAdditive",
  "queue": "Transparent",
  "properties": {"_Color": [1, 1, 1, 1], "_MainTex": "white"},
  "passes": [
    {"name": "Forward", "vertex": "Particle.vert", "fragment": "Particle.frag", "blend": "Additive", "cull": "Off", "zWrite": false}
  ]
}
