export async function startAccountd() { return null; }
